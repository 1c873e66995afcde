#pragma once

#include "engine/render/InterfaceDrawList.h"
#include "engine/scene/Component.h"
#include "engine/tween/Fadeable.h"

#include <glm/glm.hpp>

namespace floorbound {

class RectTransform;

// What a graphic needs to know while it adds itself to the draw list.
struct GraphicDrawContext {
    // The product of the canvas groups' alphas above the graphic.
    float groupAlpha = 1;
    // Screen pixels per canvas unit.
    float scaleFactor = 1;
};

// Base of what the interface draws in an element's rectangle (images, labels). Drawn only while its
// object is active and it is enabled; its colour is multiplied by the tint of the control that drives
// it (pressed, disabled) and by the canvas groups above it. Its alpha is what fades animate.
class Graphic : public Component, public Fadeable {
public:
    glm::vec4 color{1, 1, 1, 1};
    // Whether the graphic catches the pointer (and so counts for "is the pointer over the interface"),
    // or lets it through to whatever lies below.
    bool raycastTarget = true;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("color", color);
        visit("raycastTarget", raycastTarget);
    }

    // Set by the button, toggle or input field that uses this graphic; white when none does.
    glm::vec4 tint{1, 1, 1, 1};

    float Alpha() const override { return color.a; }
    void SetAlpha(float alpha) override { color.a = alpha; }

    // The colour to draw with: colour × tint × group alpha, clamped to 0..1.
    glm::vec4 DrawColour(const GraphicDrawContext& context) const;
    // Adds this graphic's quads, in screen pixels, for the element's laid-out rectangle.
    virtual void AppendQuads(const RectTransform& rect, const GraphicDrawContext& context,
                             InterfaceDrawList& list) = 0;
    // Whether a screen point inside the rectangle catches the pointer; by default every point does.
    virtual bool CatchesPoint(const RectTransform& rect, glm::vec2 screenPoint) const;
};

} // namespace floorbound
