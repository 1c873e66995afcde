#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace floorbound {

// `direction` turned by `degrees` about the vertical axis; positive angles turn forward (+z) towards
// right (+x).
inline glm::vec3 TurnedAboutVertical(glm::vec3 direction, float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)) * direction;
}

} // namespace floorbound
