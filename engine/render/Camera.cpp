/*
 * Finds the main camera, builds the view and projection matrices and converts points between
 * world, viewport and screen space. The screen conversions rescale by the pixel size and leave the
 * rest to the viewport ones. Those use HalfExtent instead of the projection matrix, so z stays a
 * distance in world units. Nothing is cached: a changed field, pose or screen size shows in the
 * next call.
 */
#include "engine/render/Camera.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/Scene.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace floorbound {

Camera* Camera::Main(const Scene& scene) {
    for (SceneObject* object : scene.FindObjectsWithTag(mainCameraTag)) {
        if (!object->ActiveInHierarchy()) {
            continue;
        }
        for (Camera* camera : object->GetComponents<Camera>()) {
            if (camera->Enabled()) {
                return camera;
            }
        }
    }
    return nullptr;
}

glm::vec2 Camera::ScreenSize() const {
    // Without a RenderSystem the default size stands in; the floor of 1 keeps Aspect and
    // ScreenToWorldPoint from dividing by zero.
    const RenderSystem* system = GetScene().GetSystem<RenderSystem>();
    const glm::ivec2 size = system ? system->ScreenSize() : RenderSystem::defaultScreenSize;
    return glm::max(glm::vec2(size), glm::vec2(1));
}

float Camera::Aspect() const {
    const glm::vec2 size = ScreenSize();
    return size.x / size.y;
}

glm::vec2 Camera::HalfExtent() const {
    // A field of view of 60 gives tan 30° ≈ 0.577, so the view is about 5.77 units high each way
    // at depth 10.
    const float halfHeight = orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) * 0.5f);
    return {halfHeight * Aspect(), halfHeight};
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& transform = GetTransform();
    // The inverse of the camera's pose; its scale plays no part in what it sees.
    return glm::translate(glm::mat4_cast(glm::conjugate(transform.Rotation())), -transform.Position());
}

glm::mat4 Camera::ProjectionMatrix() const {
    // Left-handed: the camera looks along +Z in its own space, as the world is laid out.
    if (orthographic) {
        const glm::vec2 half = HalfExtent();
        return glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& worldPoint) const {
    const glm::vec3 local = glm::vec3(ViewMatrix() * glm::vec4(worldPoint, 1));
    const glm::vec2 half = HalfExtent();
    // A point in the camera's own plane has no perspective position; it is put at the centre.
    const float divisor = orthographic ? 1.0f : (local.z != 0 ? local.z : 1.0f);
    // With half (1, 1), a local point (5, 0, 10) gives 0.5 and so viewport x 0.75. In perspective
    // a negative z mirrors the point through the centre, so callers must check z.
    const glm::vec2 normalised = glm::vec2(local) / (half * divisor);
    return {normalised * 0.5f + 0.5f, local.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewportPoint) const {
    const glm::vec2 normalised = glm::vec2(viewportPoint) * 2.0f - 1.0f;
    const float depth = viewportPoint.z;
    // Undoes WorldToViewportPoint: x 0.75 becomes 0.5, then 5 at depth 10. At depth 0 every
    // perspective point lands on the camera.
    const glm::vec2 planar = normalised * HalfExtent() * (orthographic ? 1.0f : depth);
    return GetTransform().Position() + GetTransform().Rotation() * glm::vec3(planar, depth);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& worldPoint) const {
    const glm::vec3 viewport = WorldToViewportPoint(worldPoint);
    return {glm::vec2(viewport) * ScreenSize(), viewport.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screenPoint) const {
    return ViewportToWorldPoint({glm::vec2(screenPoint) / ScreenSize(), screenPoint.z});
}

Ray Camera::ScreenPointToRay(const glm::vec2& screenPoint) const {
    // Two depths under one pixel give the direction for both projections: spreading rays in
    // perspective, parallel ones in orthographic.
    const glm::vec3 nearPoint = ScreenToWorldPoint({screenPoint, nearClipPlane});
    const glm::vec3 farPoint = ScreenToWorldPoint({screenPoint, nearClipPlane + 1});
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

} // namespace floorbound
