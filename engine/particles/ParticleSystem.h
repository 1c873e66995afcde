#pragma once

#include "engine/core/Event.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleModules.h"
#include "engine/particles/ParticleRange.h"
#include "engine/render/Billboard.h"
#include "engine/scene/Component.h"

#include <span>
#include <vector>

namespace floorbound {

class Collider;

class ParticleSimulation;
class Random;

enum class ParticleStopBehaviour { stopEmitting, stopEmittingAndClear };

// A CPU particle emitter. It plays for `duration` seconds (over and over when `looping`), emitting at
// its rate and in its bursts; its particles live on after it stops. Simulated on scaled time by the
// scene's particle simulation once a frame after the late hooks, drawing from the scene's shared random
// source, and drawn as billboards when the scene has a renderer. An inactive emitter stands still and is
// not drawn. Operations that take `withChildren` also act on the emitters of the object's active
// descendants (its sub-emitters).
class ParticleSystem : public Component {
public:
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    // Seconds.
    ParticleRange startLifetime = 5;
    // Units per second along the shape's direction.
    ParticleRange startSpeed = 5;
    // World units (a billboard's width and height).
    ParticleRange startSize = 1;
    ParticleColourRange startColour;
    // Times the physics world's gravity (9.81 down in a scene without physics).
    float gravityModifier = 0;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::local;
    int maxParticles = 1000;
    ParticleEmission emission;
    ParticleShape shape;
    ParticleSizeOverLifetime sizeOverLifetime;
    ParticleColourOverLifetime colourOverLifetime;
    ParticleCollision collision;
    BillboardShape billboardShape = BillboardShape::circle;
    // Off for purely decorative emitters: they draw from a stream of their own, so playing them does
    // not shift the draws the game makes from the shared random source.
    bool drawsFromSharedRandom = true;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("duration", duration);
        visit("looping", looping);
        visit("playOnAwake", playOnAwake);
        visit("startLifetime", startLifetime);
        visit("startSpeed", startSpeed);
        visit("startSize", startSize);
        visit("startColour", startColour);
        visit("gravityModifier", gravityModifier);
        visit("simulationSpace", simulationSpace);
        visit("maxParticles", maxParticles);
        visit("emission", emission);
        visit("shape", shape);
        visit("sizeOverLifetime", sizeOverLifetime);
        visit("colourOverLifetime", colourOverLifetime);
        visit("collision", collision);
        visit("billboardShape", billboardShape);
        visit("drawsFromSharedRandom", drawsFromSharedRandom);
    }

    // Particles that hit the ground or a collider in the last step; raised after the whole step.
    Event<const ParticleCollisionEvent&> onParticleCollision;

    // Starts playing from the beginning of the duration; an emitter that is still emitting goes on.
    void Play(bool withChildren = true);
    // Stops emitting; the particles live out their lives unless cleared too.
    void Stop(bool withChildren = true,
              ParticleStopBehaviour behaviour = ParticleStopBehaviour::stopEmitting);
    // Removes every particle.
    void Clear(bool withChildren = true);
    // Emitting, or particles are left.
    bool IsAlive(bool withChildren = true) const;
    // From Play until Stop, or until a non-looping emitter has ended and its last particle died.
    bool IsPlaying() const { return playing; }
    // Emitting by rate and bursts (playing, within the duration and not stopped).
    bool IsEmitting() const { return emitting; }
    // Seconds into the current pass of the duration.
    float PlaybackTime() const { return playbackTime; }

    // Emits `count` particles now from the shape, playing or not (up to `maxParticles`).
    void Emit(int count);
    // Emits `count` particles now with the given overrides.
    void Emit(const ParticleEmitParams& overrides, int count = 1);

    int ParticleCount() const { return static_cast<int>(particles.size()); }
    // Copies the live particles into `into` (resized to fit); returns how many.
    int GetParticles(std::vector<Particle>& into) const;
    // Replaces the live particles with the first `count` of `from` (all when -1; at most `maxParticles`).
    void SetParticles(std::span<const Particle> from, int count = -1);

    // A particle's size and colour as drawn now (start values through the over-lifetime modules).
    float CurrentSize(const Particle& particle) const;
    glm::vec4 CurrentColour(const Particle& particle) const;
    // The billboard a particle is drawn as (world space).
    Billboard ParticleBillboard(const Particle& particle) const;
    // Adds the billboards of every live particle.
    void AppendBillboards(std::vector<Billboard>& into) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ParticleSimulation;

    // One frame of `deltaTime` scaled seconds; collisions are queued in `hits` for later dispatch.
    void Simulate(float deltaTime, Random& random, const glm::vec3& gravity,
                  std::vector<ParticleCollisionEvent>& hits);
    void Age(float deltaTime);
    void Move(float deltaTime, const glm::vec3& gravity, std::vector<ParticleCollisionEvent>& hits);
    void EmitByTime(float deltaTime, Random& random);
    void EmitBurstsBetween(float from, float to, Random& random);
    void EmitOne(const ParticleEmitParams& overrides, Random& random);
    Billboard MakeBillboard(const Particle& particle, const glm::mat4& toWorld, float sizeScale) const;
    // The emitters of the object's active descendants, depth first.
    std::vector<ParticleSystem*> ChildEmitters() const;

    std::vector<Particle> particles;
    // A particle's move over the frame, in the world, and its radius there.
    struct ParticleMove {
        glm::vec3 from;
        glm::vec3 to;
        float radius;
    };
    // Kept from frame to frame, so that a frame's collisions allocate nothing: the particles' moves, the
    // colliders near the emitter's particles, and those one particle touches.
    std::vector<ParticleMove> moves;
    std::vector<Collider*> nearbyColliders;
    std::vector<Collider*> touchedColliders;
    bool playing = false;
    bool emitting = false;
    float playbackTime = 0;
    float rateRemainder = 0;
};

} // namespace floorbound
