#pragma once

#include <glm/glm.hpp>

namespace floorbound {

// A gamepad stick's raw direction (each axis -1..1) with a radial dead zone: deflections shorter than
// `deadZone` read as zero, and the rest is rescaled so that the response starts at zero at the edge
// of the dead zone and reaches full length at full deflection. The result is never longer than 1.
glm::vec2 ApplyStickDeadZone(glm::vec2 raw, float deadZone);

// Two stick directions held at once (keyboard and gamepad): their sum, no longer than 1.
glm::vec2 CombineSticks(glm::vec2 first, glm::vec2 second);

} // namespace floorbound
