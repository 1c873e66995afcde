#pragma once

// Ray tests against the primitive shapes, in the shape's own frame. Internal to engine/physics.

#include <glm/glm.hpp>

#include <cmath>
#include <optional>

namespace floorbound {

// Distance along a unit `direction` from `origin` to where the ray enters the sphere; nothing when it
// misses, or starts inside or past it.
inline std::optional<float> RaySphereDistance(const glm::vec3& origin, const glm::vec3& direction,
                                              const glm::vec3& centre, float radius) {
    const glm::vec3 offset = origin - centre;
    const float along = glm::dot(offset, direction);
    const float outside = glm::dot(offset, offset) - radius * radius;
    if (outside <= 0 || along > 0) {
        return std::nullopt;
    }
    const float discriminant = along * along - outside;
    if (discriminant < 0) {
        return std::nullopt;
    }
    return -along - std::sqrt(discriminant);
}

} // namespace floorbound
