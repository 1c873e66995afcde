/*
 * Gives a sphere centred on the local origin its collision shape, closest point, bounds, volume
 * and ray hits. They all take their size from ScaledRadius, so the answers agree for a given
 * scale.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/BulletConversions.h"
#include "engine/physics/RayGeometry.h"

#include <algorithm>
#include <numbers>

namespace floorbound {

namespace {
// Radius 0.5 at scale (1, 3, 2) gives 1.5. A negative radius counts as positive, and the floor
// takes over when radius or scale is zero.
float ScaledRadius(float radius, const glm::vec3& scale) {
    return std::max(std::abs(radius) * std::max({scale.x, scale.y, scale.z}), minimumShapeExtent);
}
} // namespace

void SphereCollider::SetRadius(float value) {
    radius = value;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const glm::vec3& scale) const {
    return std::make_unique<btSphereShape>(ScaledRadius(radius, scale));
}

glm::vec3 SphereCollider::ClosestPointInShape(const glm::vec3& point, const glm::vec3& scale) const {
    const float scaled = ScaledRadius(radius, scale);
    const float distance = glm::length(point);
    // Points inside come back unchanged; one at (0, 0, 2) outside radius 0.5 is pulled in to (0,
    // 0, 0.5).
    return distance <= scaled ? point : point * (scaled / distance);
}

glm::vec3 SphereCollider::HalfExtents(const glm::vec3& scale) const {
    return glm::vec3(ScaledRadius(radius, scale));
}

std::optional<Collider::ShapeHit> SphereCollider::RaycastShape(const glm::vec3& origin,
                                                               const glm::vec3& direction,
                                                               const glm::vec3& scale) const {
    const std::optional<float> distance =
        RaySphereDistance(origin, direction, glm::vec3(0), ScaledRadius(radius, scale));
    if (!distance) {
        return std::nullopt;
    }
    // With the centre at the origin, the normalised hit point is the outward normal.
    return ShapeHit{*distance, glm::normalize(origin + direction * *distance)};
}

float SphereCollider::Volume(const glm::vec3& scale) const {
    const float scaled = ScaledRadius(radius, scale);
    return 4.0f / 3.0f * std::numbers::pi_v<float> * scaled * scaled * scaled;
}

} // namespace floorbound
