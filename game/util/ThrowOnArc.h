#pragma once

#include <glm/glm.hpp>

namespace floorbound {

class Random;
class Rigidbody;

// What a thrown grenade (the character's or an enemy's) does at launch.
//
// Sets `body` off from `start` on the arc that lands on `target` after `timeToTarget` seconds and is at
// `maxHeight` halfway, and returns the downward acceleration the thrower applies each physics step. A
// target straight above or below has no arc: the body then falls under the engine's gravity and 0 is
// returned, so that no undefined acceleration is ever applied.
float ThrowOnArc(Rigidbody* body, glm::vec3 start, float timeToTarget, glm::vec3 target, float maxHeight);

// A tumble of up to `bound` degrees per physics step about each axis, drawn from `random` (none without).
glm::vec3 RandomTumble(Random* random, float bound);

} // namespace floorbound
