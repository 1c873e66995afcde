/*
 * Turns the direction of a death into a random push, one draw scaling the horizontal part and
 * another setting the upward part.
 */
#include "game/enemies/DeathForce.h"

#include "engine/math/Random.h"

namespace floorbound::DeathForce {

glm::vec3 Normalised(glm::vec3 direction) {
    const float length = glm::length(direction);
    // Dividing by a zero length would give NaN.
    return length > 0 ? direction / length : glm::vec3(0);
}

glm::vec3 Force(glm::vec3 direction, const RagdollForceSettings& rule, Random& random) {
    const float horizontal = rule.directionalForce.GetRandom(random);
    const float upward = rule.yForce.GetRandom(random);
    return {direction.x * horizontal, upward, direction.z * horizontal};
}

} // namespace floorbound::DeathForce
