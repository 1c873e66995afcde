/*
 * Keeps a trail's recent path: each sample first drops expired points, then adds the object's
 * position if it is emitting and has moved far enough.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneObject.h"

namespace floorbound {

void TrailRenderer::Sample(double now) {
    while (firstPoint < points.size() && now - points[firstPoint].time > time) {
        ++firstPoint;
    }
    if (firstPoint == points.size()) {
        Clear();
    } else if (firstPoint * 2 >= points.size()) {
        // With 10 points the erase waits until 5 are dropped, so it moves no more points than it
        // removes.
        points.erase(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(firstPoint));
        firstPoint = 0;
    }
    if (!emitting) {
        return;
    }
    const glm::vec3 position = GetTransform().Position();
    if (firstPoint == points.size() || glm::distance(points.back().position, position) >= minVertexDistance) {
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
