#pragma once

#include <glm/glm.hpp>

namespace floorbound {

// A half-line in world space; `direction` is a unit vector.
struct Ray {
    glm::vec3 origin{0, 0, 0};
    glm::vec3 direction{0, 0, 1};

    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace floorbound
