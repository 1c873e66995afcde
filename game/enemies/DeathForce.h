#pragma once

#include "game/enemies/RagdollSettings.h"

#include <glm/glm.hpp>

namespace floorbound {

class Random;

// The push a death gives a body, shared by ragdolls and thrown props.
namespace DeathForce {

// The unit vector along `direction`; zero stays zero (a death exactly at the body pushes straight up).
glm::vec3 Normalised(glm::vec3 direction);
// (direction.x × h, v, direction.z × h), h drawn from the rule's directional force and v from its
// upward force.
glm::vec3 Force(glm::vec3 direction, const RagdollForceSettings& rule, Random& random);

} // namespace DeathForce

} // namespace floorbound
