#pragma once

#include "engine/particles/ParticleModules.h"

#include <glm/glm.hpp>

namespace floorbound {

class Random;

// A start point and a unit direction in the emitter's own frame.
struct ParticleStart {
    glm::vec3 position{0, 0, 0};
    glm::vec3 direction{0, 0, 1};
};

// Draws where a new particle starts on `shape` (its placement on the emitter included).
ParticleStart SampleShape(const ParticleShape& shape, Random& random);

} // namespace floorbound
