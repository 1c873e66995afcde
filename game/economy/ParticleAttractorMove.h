#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Curve.h"
#include "engine/particles/Particle.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace floorbound {

class ParticleSystem;
class SceneObject;

// Sits beside a world-space particle emitter and turns its particles into pickups. Resting (before
// Activate), a particle that touches a collider of `restingCollidesWith` is collected. Activated, every
// particle gets a fresh lifetime, the emitter collides with `flyingCollidesWith`, and each frame the
// particles move towards the target; one near the target loses lifetime fast and counts as reached
// when it runs out.
class ParticleAttractorMove : public Component {
public:
    // Units per second.
    float speed = 5;
    // Seconds each particle gets when the attractor is activated.
    float lifetimeAfterActivation = 6;
    // Seconds of lifetime lost per second while within `targetDistance` of the target.
    float lifetimeLoss = 100;
    float targetDistance = 1;
    // Added to the target's position: where on the target the particles fly to.
    glm::vec3 targetOffset{0, 1, 0};
    // Layer masks (bit n for layer n) of the emitter's collisions while resting and while flying.
    std::int32_t restingCollidesWith = 1 << 22;
    std::int32_t flyingCollidesWith = 0;
    // Scales each particle's step and lifetime loss by the curve at 1 − min(1, lifetime left ÷ the
    // emitter's duration).
    bool useMovementCurve = false;
    Curve movementCurve = Curve::Constant(1);

    template <class Visitor> void Fields(Visitor& visit) {
        visit("speed", speed);
        visit("lifetimeAfterActivation", lifetimeAfterActivation);
        visit("lifetimeLoss", lifetimeLoss);
        visit("targetDistance", targetDistance);
        visit("targetOffset", targetOffset);
        visit("restingCollidesWith", restingCollidesWith);
        visit("flyingCollidesWith", flyingCollidesWith);
        visit("useMovementCurve", useMovementCurve);
        visit("movementCurve", movementCurve);
    }

    Ref<SceneObject> target;
    // Once per particle that reached the target or was collected while resting.
    Event<> onTargetReached;
    // Every active frame in which no particle is left.
    Event<> onParticlesFinished;

    void Awake() override;
    void Update() override;

    // Emits `count` particles at `position` (world), resting; false when the emitter is missing.
    bool EmitBurst(glm::vec3 position, int count);
    void Activate();
    bool IsActivated() const { return activated; }
    // Particles not yet reported as reached (the one being reported excluded).
    int HeldParticleCount() const;
    // The emitter's limit on particles; 0 without an emitter.
    int MaxParticles() const;

private:
    void CollectRestingParticle(const ParticleCollisionEvent& collision);
    glm::vec3 TargetPoint() const;

    Ref<ParticleSystem> emitter;
    bool activated = false;
    int reportsPending = 0;
    mutable std::vector<Particle> buffer;
};

} // namespace floorbound
