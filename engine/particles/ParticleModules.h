#pragma once

#include "engine/core/Fields.h"
#include "engine/math/Curve.h"
#include "engine/particles/Gradient.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace floorbound {

// The authored parts of a particle emitter, grouped as they are authored.

// Particles stored relative to the emitter (they move with it) or in the world (left behind).
enum class ParticleSimulationSpace { local, world };
constexpr auto EnumEntries(ParticleSimulationSpace) {
    using Entry = EnumEntry<ParticleSimulationSpace>;
    return std::array{Entry{ParticleSimulationSpace::local, "local"},
                      Entry{ParticleSimulationSpace::world, "world"}};
}

// `count` particles at `time` seconds into each pass of the duration, `cycleCount` times `repeatInterval`
// apart.
struct ParticleBurst {
    float time = 0;
    int count = 30;
    int cycleCount = 1;
    float repeatInterval = 0.01f;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("time", time);
        visit("count", count);
        visit("cycleCount", cycleCount);
        visit("repeatInterval", repeatInterval);
    }
};

struct ParticleEmission {
    bool enabled = true;
    // Particles per second while the emitter plays.
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("enabled", enabled);
        visit("rateOverTime", rateOverTime);
        visit("bursts", bursts);
    }
};

// Where particles start and which way they go, in the shape's own frame (placed by `position`,
// `rotation` and `scale` on the emitter): a point sends them every way; a sphere outwards from a
// random point inside it; a cone along +Z from its base disc of `radius`, spread up to `angle` degrees
// from the axis towards the rim; a circle outwards from a random point of its disc in the XY plane.
enum class ParticleShapeType { point, sphere, cone, circle };
constexpr auto EnumEntries(ParticleShapeType) {
    using Entry = EnumEntry<ParticleShapeType>;
    return std::array{Entry{ParticleShapeType::point, "point"}, Entry{ParticleShapeType::sphere, "sphere"},
                      Entry{ParticleShapeType::cone, "cone"}, Entry{ParticleShapeType::circle, "circle"}};
}

struct ParticleShape {
    ParticleShapeType shapeType = ParticleShapeType::cone;
    float radius = 1;
    // Degrees.
    float angle = 25;
    glm::vec3 position{0, 0, 0};
    // Euler degrees.
    glm::vec3 rotation{0, 0, 0};
    glm::vec3 scale{1, 1, 1};

    template <class Visitor> void Fields(Visitor& visit) {
        visit("shapeType", shapeType);
        visit("radius", radius);
        visit("angle", angle);
        visit("position", position);
        visit("rotation", rotation);
        visit("scale", scale);
    }
};

// A multiplier of each particle's start size over its life (0 at birth, 1 at death).
struct ParticleSizeOverLifetime {
    bool enabled = false;
    Curve size = Curve::Constant(1);

    template <class Visitor> void Fields(Visitor& visit) {
        visit("enabled", enabled);
        visit("size", size);
    }
};

// A tint of each particle's start colour over its life (0 at birth, 1 at death).
struct ParticleColourOverLifetime {
    bool enabled = false;
    Gradient colour;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("enabled", enabled);
        visit("colour", colour);
    }
};

// Particles as spheres (their drawn size is the diameter, times `radiusScale`) against a horizontal
// ground plane and the physics colliders of the layers in `collidesWith`. A hit sends the particle back
// along the surface normal with `bounce` of its speed into the surface (1 bounces fully, 0 stops it),
// keeps 1 − `dampen` of its speed and takes `lifetimeLoss` of its start lifetime off what it has left.
struct ParticleCollision {
    bool enabled = false;
    bool collideWithGround = true;
    float groundHeight = 0;
    // A layer mask (bit n for layer n); 0 collides with no collider.
    std::int32_t collidesWith = 0;
    float bounce = 1;
    float dampen = 0;
    float lifetimeLoss = 0;
    float radiusScale = 1;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("enabled", enabled);
        visit("collideWithGround", collideWithGround);
        visit("groundHeight", groundHeight);
        visit("collidesWith", collidesWith);
        visit("bounce", bounce);
        visit("dampen", dampen);
        visit("lifetimeLoss", lifetimeLoss);
        visit("radiusScale", radiusScale);
    }
};

} // namespace floorbound
