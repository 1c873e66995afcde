/*
 * Shapes raw stick input and merges two sticks, keeping directions within length 1.
 */
#include "engine/input/StickDeadZone.h"

#include <algorithm>

namespace floorbound {

namespace {

glm::vec2 LimitLength(glm::vec2 direction) {
    const float length = glm::length(direction);
    return length > 1 ? direction / length : direction;
}

} // namespace

glm::vec2 ApplyStickDeadZone(glm::vec2 raw, float deadZone) {
    // The upper limit keeps the divisor below from reaching zero.
    deadZone = std::clamp(deadZone, 0.0f, 0.99f);
    const glm::vec2 clamped = glm::clamp(raw, glm::vec2(-1), glm::vec2(1));
    const float length = glm::length(clamped);
    if (length <= deadZone) {
        return {0, 0};
    }
    // With a dead zone of 0.2, length 0.6 gives 0.5; a full diagonal, length 1.41, is capped.
    const float scaled = std::min((length - deadZone) / (1 - deadZone), 1.0f);
    return clamped / length * scaled;
}

glm::vec2 CombineSticks(glm::vec2 first, glm::vec2 second) {
    return LimitLength(first + second);
}

} // namespace floorbound
