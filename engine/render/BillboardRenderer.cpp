/*
 * Keeps the component registered with the scene's RenderSystem while enabled, and builds its quad
 * afresh from the transform and fields.
 */
#include "engine/render/BillboardRenderer.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneObject.h"

namespace floorbound {

Billboard BillboardRenderer::CurrentBillboard() const {
    const Transform& transform = GetTransform();
    const glm::vec3 scale = transform.LossyScale();
    Billboard billboard;
    billboard.position = transform.Position();
    // Depth scale is ignored: size (1, 2) at scale (3, 2, 5) gives (3, 4).
    billboard.size = size * glm::vec2(scale.x, scale.y);
    billboard.colour = colour;
    billboard.shape = shape;
    return billboard;
}

void BillboardRenderer::OnEnable() {
    RenderSystem::RegisterInScene(*this);
}

void BillboardRenderer::OnDisable() {
    RenderSystem::UnregisterInScene(*this);
}

} // namespace floorbound
