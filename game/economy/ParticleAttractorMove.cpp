/*
 * Collects the particles of one emitter in two states. At rest, a collision with an accepted layer
 * takes one particle; after Activate, Update pulls the particles to the target and takes those
 * that arrive. Both ways update the emitter before onTargetReached is invoked, so a listener can
 * ask HeldParticleCount what remains. Once activated and empty, Update invokes onParticlesFinished
 * instead.
 */
#include "game/economy/ParticleAttractorMove.h"

#include "engine/core/DevLog.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <limits>

namespace floorbound {

void ParticleAttractorMove::Awake() {
    emitter = Ref<ParticleSystem>(Object().GetComponent<ParticleSystem>());
    if (!emitter) {
        DevLog::LogError("ParticleAttractorMove on {0}: the object has no ParticleSystem", Object().Path());
        return;
    }
    emitter->collision.collidesWith = restingCollidesWith;
    emitter->onParticleCollision.AddListener(*this, [this](const ParticleCollisionEvent& collision) {
        if (!activated) {
            CollectRestingParticle(collision);
        }
    });
}

bool ParticleAttractorMove::EmitBurst(glm::vec3 position, int count) {
    if (!emitter || count <= 0) {
        return false;
    }
    ParticleEmitParams overrides;
    // The position arrives in world space. An emitter that does not simulate there needs it in its
    // own coordinates, hence the inverse matrix; the 1 in the fourth place makes the translation
    // count.
    overrides.position =
        emitter->simulationSpace == ParticleSimulationSpace::world
            ? position
            : glm::vec3(glm::inverse(GetTransform().LocalToWorldMatrix()) * glm::vec4(position, 1));
    overrides.applyShapeToPosition = true;
    emitter->Emit(overrides, count);
    return true;
}

void ParticleAttractorMove::Activate() {
    if (activated || !emitter) {
        return;
    }
    activated = true;
    emitter->collision.collidesWith = flyingCollidesWith;
    // The flight is ours alone: the emitter's gravity and bounces would fight the pull.
    emitter->gravityModifier = 0;
    emitter->collision.collideWithGround = false;
    emitter->GetParticles(buffer);
    for (Particle& particle : buffer) {
        // Both lifetimes are renewed so that a coin which has rested almost to its end still has
        // time to fly.
        particle.startLifetime = lifetimeAfterActivation;
        particle.remainingLifetime = lifetimeAfterActivation;
        particle.velocity = glm::vec3(0);
    }
    emitter->SetParticles(buffer);
}

int ParticleAttractorMove::HeldParticleCount() const {
    if (!emitter) {
        return reportsPending;
    }
    emitter->GetParticles(buffer);
    // A particle collected at rest can still be in the emitter's list with no lifetime left, so
    // the size of the list would count too many.
    const auto living = std::count_if(buffer.begin(), buffer.end(), [](const Particle& particle) {
        return particle.remainingLifetime > 0;
    });
    return static_cast<int>(living) + reportsPending;
}

int ParticleAttractorMove::MaxParticles() const {
    return emitter ? emitter->maxParticles : 0;
}

glm::vec3 ParticleAttractorMove::TargetPoint() const {
    return target ? target->GetTransform().Position() + targetOffset : GetTransform().Position();
}

void ParticleAttractorMove::CollectRestingParticle(const ParticleCollisionEvent& collision) {
    const Collider* collider = collision.collider.Get();
    // Layer n is bit n of the mask, so a collider on layer 22 is tested against 1 << 22.
    if (!collider || (restingCollidesWith & (std::int32_t{1} << collider->Object().Layer())) == 0) {
        return;
    }
    emitter->GetParticles(buffer);
    // The particle nearest the target, so that a touch takes the coins the character is standing on.
    const glm::vec3 targetPoint = TargetPoint();
    int nearest = -1;
    float nearestDistance = std::numeric_limits<float>::max();
    for (int index = 0; index < static_cast<int>(buffer.size()); ++index) {
        const Particle& particle = buffer[static_cast<std::size_t>(index)];
        const glm::vec3 toTarget = particle.position - targetPoint;
        // Squared distances order the particles just as well and need no root.
        if (particle.remainingLifetime > 0 && glm::dot(toTarget, toTarget) < nearestDistance) {
            nearestDistance = glm::dot(toTarget, toTarget);
            nearest = index;
        }
    }
    if (nearest < 0) {
        return;
    }
    // Ended and written back before the event, so the listener's count no longer includes this
    // particle.
    buffer[static_cast<std::size_t>(nearest)].remainingLifetime = 0;
    emitter->SetParticles(buffer);
    onTargetReached.Invoke();
}

void ParticleAttractorMove::Update() {
    if (!activated || !emitter) {
        return;
    }
    emitter->GetParticles(buffer);
    if (buffer.empty()) {
        // Repeats on each update while the emitter stays empty, so a listener must cope with more
        // than one call.
        onParticlesFinished.Invoke();
        return;
    }
    const float deltaTime = GetTime().DeltaTime();
    const glm::vec3 targetPoint = TargetPoint();
    const float duration = emitter->duration;
    int reached = 0;
    for (Particle& particle : buffer) {
        float factor = 1;
        if (useMovementCurve) {
            // The curve is read at the share of the duration already used: with a duration of 5
            // and 4 seconds left the share is 0.8 and the curve is read at 0.2. A lifetime longer
            // than the duration reads it at 0.
            const float lifeShare =
                duration > 0 ? std::min(1.0f, particle.remainingLifetime / duration) : 1.0f;
            factor = movementCurve.Evaluate(1.0f - lifeShare);
        }
        const glm::vec3 toTarget = targetPoint - particle.position;
        const float distance = glm::length(toTarget);
        const float step = speed * deltaTime * factor;
        // A particle within one step lands on the target exactly, which also avoids dividing by a
        // zero distance.
        particle.position = distance > step ? particle.position + toTarget / distance * step : targetPoint;
        // Being close does not collect a particle by itself; it drains the lifetime faster, and
        // the test below collects it when that runs out. With a loss of 10, a factor of 1 and 0.1
        // seconds, one update takes off 1 second.
        if (distance < targetDistance) {
            particle.remainingLifetime -= lifetimeLoss * deltaTime * factor;
        }
        // The emitter ages particles after this step: one that would die there has reached the target
        // too, or its coin would be counted only by the drop's final remainder.
        if (particle.remainingLifetime - deltaTime <= 0) {
            particle.remainingLifetime = 0;
            reached += 1;
        }
    }
    std::erase_if(buffer, [](const Particle& particle) { return particle.remainingLifetime <= 0; });
    // Must come before the reports: a listener that calls HeldParticleCount refills this same
    // buffer from the emitter.
    emitter->SetParticles(buffer);
    reportsPending = reached;
    while (reportsPending > 0 && IsActiveAndEnabled()) {
        // Lowered before the call, so three last arrivals see counts of 2, 1 and 0, and just the
        // final one finds nothing held. The loop also ends if a listener switches this component
        // off.
        reportsPending -= 1;
        onTargetReached.Invoke();
    }
    reportsPending = 0;
}

} // namespace floorbound
