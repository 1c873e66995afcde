#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/InterfaceShapeNames.h"

namespace floorbound {

// A flat shape filling its element's rectangle: solid, rounded rectangle, circle or ring (an ellipse
// when the rectangle is not square), optionally filled only part of the way: horizontally from the
// left, vertically from the bottom, or radially clockwise from the top, or from the other end.
class Image : public Graphic {
public:
    InterfaceShape shape = InterfaceShape::solid;
    float cornerRadius = 0;  // canvas units, rounded rectangles
    float ringThickness = 0; // canvas units, rings
    InterfaceFill fillMethod = InterfaceFill::none;
    float fillAmount = 1; // 0..1, clamped when drawn
    bool fillFromEnd = false;
    // Above 0, the pointer passes through where the image is less opaque than this (its colour's alpha
    // times its shape's coverage), such as the hole of a ring.
    float alphaHitThreshold = 0;

    template <class Visitor> void Fields(Visitor& visit) {
        Graphic::Fields(visit);
        visit("shape", shape);
        visit("cornerRadius", cornerRadius);
        visit("ringThickness", ringThickness);
        visit("fillMethod", fillMethod);
        visit("fillAmount", fillAmount);
        visit("fillFromEnd", fillFromEnd);
        visit("alphaHitThreshold", alphaHitThreshold);
    }

    void AppendQuads(const RectTransform& rect, const GraphicDrawContext& context,
                     InterfaceDrawList& list) override;
    bool CatchesPoint(const RectTransform& rect, glm::vec2 screenPoint) const override;
};

} // namespace floorbound
