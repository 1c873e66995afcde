/*
 * Keeps a time-limited queue of an object's past positions: Sample drops expired points at the
 * front and appends new ones at the back, while enabling and disabling register and unregister the
 * component with the render system.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneObject.h"

namespace floorbound {

void TrailRenderer::Sample(double now) {
    while (!points.empty() && now - points.front().time > time) {
        points.pop_front();
    }
    if (!emitting) {
        return;
    }
    const glm::vec3 position = GetTransform().Position();
    if (points.empty() || glm::distance(points.back().position, position) >= minVertexDistance) {
        points.push_back({position, now});
    }
}

void TrailRenderer::OnEnable() {
    RenderSystem::RegisterInScene(*this);
}

void TrailRenderer::OnDisable() {
    RenderSystem::UnregisterInScene(*this);
}

} // namespace floorbound
