#pragma once

#include "engine/render/Billboard.h"
#include "engine/scene/Component.h"

namespace floorbound {

// Draws a camera-facing quad at its object's position, sized by `size` times the object's scale.
class BillboardRenderer : public Component {
public:
    glm::vec2 size{1, 1}; // world units, width and height
    glm::vec4 colour{1, 1, 1, 1};
    BillboardShape shape = BillboardShape::circle;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("size", size);
        visit("colour", colour);
        visit("shape", shape);
    }

    // The quad as it is drawn this frame.
    Billboard CurrentBillboard() const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace floorbound
