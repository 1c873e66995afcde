/*
 * Starts a thrown body on the arc that Trajectory computes, and draws a random tumble.
 */
#include "game/util/ThrowOnArc.h"

#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "game/util/Trajectory.h"

namespace floorbound {

float ThrowOnArc(Rigidbody* body, glm::vec3 start, float timeToTarget, glm::vec3 target, float maxHeight) {
    glm::vec3 velocity(0);
    float gravity = 0;
    if (!Trajectory::GetVelocityAndGravityToHitTargetWithTime(start, timeToTarget, target, maxHeight,
                                                              velocity, gravity)) {
        if (body) {
            body->SetUseGravity(true);
        }
        return 0;
    }
    // Without a body the acceleration is still computed and returned. The engine's gravity setting
    // is left alone on this path, and `start` only feeds the arc: the body is not moved there.
    if (body) {
        body->SetVelocity(velocity);
    }
    return gravity;
}

glm::vec3 RandomTumble(Random* random, float bound) {
    if (!random) {
        return glm::vec3(0);
    }
    // One draw after the other: the order of a constructor's arguments is the compiler's choice.
    const float x = random->Range(-bound, bound);
    const float y = random->Range(-bound, bound);
    const float z = random->Range(-bound, bound);
    return glm::vec3(x, y, z);
}

} // namespace floorbound
