#pragma once

#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <optional>

namespace floorbound {

class Collider;

// One live particle. Positions and velocities are in the emitter's simulation space (relative to the
// emitter for local space, the world for world space).
struct Particle {
    glm::vec3 position{0, 0, 0};
    // Units per second.
    glm::vec3 velocity{0, 0, 0};
    float startLifetime = 1;
    // Seconds left; a particle at 0 or below is removed by the next simulation step.
    float remainingLifetime = 1;
    float startSize = 1;
    glm::vec4 startColour{1, 1, 1, 1};

    // 0 at birth, 1 at the end of its life.
    float NormalisedAge() const {
        return startLifetime > 0 ? glm::clamp(1.0f - remainingLifetime / startLifetime, 0.0f, 1.0f) : 1.0f;
    }
};

// What a single emission overrides; everything not given comes from the emitter as usual. A position
// is in the emitter's simulation space and replaces the shape's start point unless
// `applyShapeToPosition` adds the shape's offset to it.
struct ParticleEmitParams {
    std::optional<glm::vec3> position{};
    bool applyShapeToPosition = false;
    std::optional<glm::vec3> velocity{};
    std::optional<float> startLifetime{};
    std::optional<float> startSize{};
    std::optional<glm::vec4> startColour{};
};

// A particle that hit something during the last simulation step, reported after the step.
struct ParticleCollisionEvent {
    // Index in GetParticles at the time of the report.
    int particleIndex = 0;
    // World space.
    glm::vec3 point{0};
    glm::vec3 normal{0};
    // The velocity before the hit, world space.
    glm::vec3 velocity{0};
    // Null for the ground plane.
    Ref<Collider> collider;
};

} // namespace floorbound
