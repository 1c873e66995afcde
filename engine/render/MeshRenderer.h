#pragma once

#include "engine/render/Material.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/scene/Component.h"

namespace floorbound {

// Draws one primitive shape with its object's transform, lit by the scene's light. The material is
// the renderer's own value: assign another to swap it (`renderer->material = hitMaterial`) and assign
// the old one back to restore it. A material with an alpha below 1 is drawn blended over the opaque
// scene, which is how flat ground markers (discs, rings) are made.
class MeshRenderer : public Component {
public:
    PrimitiveMesh mesh = PrimitiveMesh::box;
    Material material;
    // Inner radius of a ring, in the mesh's units (the outer radius is 0.5).
    float ringInnerRadius = 0.4f;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("mesh", mesh);
        visit("material", material);
        visit("ringInnerRadius", ringInnerRadius);
    }

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace floorbound
