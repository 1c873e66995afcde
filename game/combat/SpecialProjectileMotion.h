#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace floorbound {

// The rotation whose forward (+z) points along `forward`, with +y as near to world up as it can be.
inline glm::quat LookRotation(glm::vec3 forward) {
    const glm::vec3 unit = glm::normalize(forward);
    const glm::vec3 up = std::abs(unit.y) > 0.9999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::vec3 right = glm::normalize(glm::cross(up, unit));
    return glm::quat_cast(glm::mat3(right, glm::cross(unit, right), unit));
}

} // namespace floorbound
