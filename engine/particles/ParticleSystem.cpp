/*
 * Keeps one emitter's particles and carries them through a step: old ones age and die, the rest
 * move and collide, then new ones are emitted. `emitting` says whether time still produces
 * particles, while `playing` lasts until the final particle is gone. Timed emission, bursts and
 * direct Emit calls all end in EmitOne, which holds the particle limit and the order of random
 * draws. Particles are stored in the simulation space; collisions are worked out in world space
 * and only hits are written back. The same size calculation serves drawing and collision.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/math/Random.h"
#include "engine/particles/ParticleShapeSampling.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace floorbound {

namespace {

// A particle meeting a surface with unit `normal`: sent back by `bounce` of its speed into it, then
// slowed by `dampen`. A particle already leaving the surface keeps its velocity.
glm::vec3 Rebound(const glm::vec3& velocity, const glm::vec3& normal, const ParticleCollision& collision) {
    // Negative when moving into the surface. With velocity (3, -4, 0), normal (0, 1, 0), bounce
    // 0.5 and dampen 0.1 it is -4; the part along the surface is (3, 0, 0), the bounce adds (0, 2,
    // 0), and the result is (2.7, 1.8, 0).
    const float intoSurface = glm::dot(velocity, normal);
    if (intoSurface >= 0) {
        return velocity;
    }
    const glm::vec3 along = velocity - intoSurface * normal;
    return (along - collision.bounce * intoSurface * normal) * (1.0f - collision.dampen);
}

// World units added around the box of an emitter's moves: more than the smallest sphere a sweep is made
// of, and than the rounding of points worked out twice.
constexpr float boundsMargin = 1e-3f;
// Up to this many colliders near an emitter, its particles are tested against each of them.
constexpr std::size_t collidersTestedDirectly = 8;

bool IsFinite(const glm::vec3& point) {
    return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

float UniformScale(const Transform& transform) {
    // A size is a single number, so an uneven scale is averaged over the axes without their signs:
    // (1, 2, -3) gives 2.
    const glm::vec3 scale = glm::abs(transform.LossyScale());
    return (scale.x + scale.y + scale.z) / 3.0f;
}

} // namespace

void ParticleSystem::OnEnable() {
    if (auto* simulation = GetScene().GetSystem<ParticleSimulation>()) {
        simulation->Register(*this);
    }
    // Each time, so that a pooled copy that is activated again plays again.
    if (playOnAwake) {
        // Children are left out, since each emitter decides by its own `playOnAwake`.
        Play(false);
    }
}

// Particles and playback time are left as they are, so an emitter disabled while emitting goes on
// from there when enabled again.
void ParticleSystem::OnDisable() {
    if (auto* simulation = GetScene().GetSystem<ParticleSimulation>()) {
        simulation->Unregister(*this);
    }
}

std::vector<ParticleSystem*> ParticleSystem::ChildEmitters() const {
    std::vector<ParticleSystem*> found;
    // Starts at the children so that this emitter is not in its own list. Callers pass false for
    // `withChildren` to the emitters found, so none of them searches its own children again.
    for (const Transform* child : GetTransform().Children()) {
        child->Object().GetComponentsInChildren<ParticleSystem>(found);
    }
    return found;
}

void ParticleSystem::Play(bool withChildren) {
    // An emitter still emitting goes on; one that ended (or stopped) starts a new pass.
    if (!emitting) {
        playing = true;
        emitting = true;
        playbackTime = 0;
        // Drops the fraction of a particle left from the previous pass, so that each pass starts
        // alike. Particles still alive from that pass are kept.
        rateRemainder = 0;
    }
    if (withChildren) {
        for (ParticleSystem* child : ChildEmitters()) {
            child->Play(false);
        }
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehaviour behaviour) {
    playing = false;
    // Without clearing, the live particles still move and age to their end, and IsAlive stays true
    // until the last one is gone.
    emitting = false;
    if (behaviour == ParticleStopBehaviour::stopEmittingAndClear) {
        particles.clear();
    }
    if (withChildren) {
        for (ParticleSystem* child : ChildEmitters()) {
            child->Stop(false, behaviour);
        }
    }
}

void ParticleSystem::Clear(bool withChildren) {
    particles.clear();
    if (withChildren) {
        for (ParticleSystem* child : ChildEmitters()) {
            child->Clear(false);
        }
    }
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (emitting || !particles.empty()) {
        return true;
    }
    if (withChildren) {
        for (const ParticleSystem* child : ChildEmitters()) {
            if (child->IsAlive(false)) {
                return true;
            }
        }
    }
    return false;
}

void ParticleSystem::Emit(int count) {
    Emit(ParticleEmitParams{}, count);
}

void ParticleSystem::Emit(const ParticleEmitParams& overrides, int count) {
    // Works whether or not the emitter is playing. The stream is chosen by the same flag as in the
    // simulation step, so both kinds of emission draw from one sequence.
    Random& random =
        drawsFromSharedRandom ? ParticleRandom(GetScene()) : DecorativeParticleRandom(GetScene());
    for (int index = 0; index < count; ++index) {
        EmitOne(overrides, random);
    }
}

void ParticleSystem::EmitOne(const ParticleEmitParams& overrides, Random& random) {
    // Tested before any draw, so a full emitter takes nothing from the random stream. The signed
    // comparison makes a limit of 0 or less admit no particles.
    if (static_cast<int>(particles.size()) >= maxParticles) {
        return;
    }
    // Draws in a fixed order, so a seed replays the same particles.
    Particle particle;
    particle.startLifetime = overrides.startLifetime ? *overrides.startLifetime : startLifetime.Draw(random);
    particle.remainingLifetime = particle.startLifetime;
    // Speed and shape are drawn even when an override replaces the velocity or position, so those
    // overrides do not shift later draws. Overridden lifetime, size and colour skip theirs.
    const float speed = startSpeed.Draw(random);
    particle.startSize = overrides.startSize ? *overrides.startSize : startSize.Draw(random);
    particle.startColour = overrides.startColour ? *overrides.startColour : startColour.Draw(random);
    const ParticleStart start = SampleShape(shape, random);

    const Transform& transform = GetTransform();
    const bool world = simulationSpace == ParticleSimulationSpace::world;
    glm::vec3 offset = start.position;
    glm::vec3 direction = start.direction;
    if (world) {
        // The offset takes the emitter's rotation and scale, but the direction only its rotation,
        // so it keeps unit length and `speed` stays in world units per second. The 3x3 part leaves
        // out the translation, which is added below only when no position is given.
        offset = glm::mat3(transform.LocalToWorldMatrix()) * start.position;
        direction = transform.Rotation() * start.direction;
    }
    if (overrides.position) {
        particle.position = *overrides.position + (overrides.applyShapeToPosition ? offset : glm::vec3(0));
    } else {
        particle.position = world ? transform.Position() + offset : offset;
    }
    particle.velocity = overrides.velocity ? *overrides.velocity : direction * speed;
    particles.push_back(particle);
}

int ParticleSystem::GetParticles(std::vector<Particle>& into) const {
    into.assign(particles.begin(), particles.end());
    return static_cast<int>(particles.size());
}

void ParticleSystem::SetParticles(std::span<const Particle> from, int count) {
    // A negative count takes the whole span, and the particle limit applies after that: 10
    // particles with a count of 6 and a limit of 4 leave the first 4.
    std::size_t taken = count < 0 ? from.size() : std::min(from.size(), static_cast<std::size_t>(count));
    taken = std::min(taken, static_cast<std::size_t>(std::max(maxParticles, 0)));
    particles.assign(from.begin(), from.begin() + static_cast<std::ptrdiff_t>(taken));
}

float ParticleSystem::CurrentSize(const Particle& particle) const {
    const float multiplier =
        sizeOverLifetime.enabled ? sizeOverLifetime.size.Evaluate(particle.NormalisedAge()) : 1;
    return particle.startSize * multiplier;
}

glm::vec4 ParticleSystem::CurrentColour(const Particle& particle) const {
    if (!colourOverLifetime.enabled) {
        return particle.startColour;
    }
    // Multiplied component by component, alpha included, so a gradient without keys (white)
    // changes nothing.
    return particle.startColour * colourOverLifetime.colour.Evaluate(particle.NormalisedAge());
}

Billboard ParticleSystem::MakeBillboard(const Particle& particle, const glm::mat4& toWorld,
                                        float sizeScale) const {
    Billboard billboard;
    billboard.position = glm::vec3(toWorld * glm::vec4(particle.position, 1));
    billboard.size = glm::vec2(CurrentSize(particle) * sizeScale);
    billboard.colour = CurrentColour(particle);
    billboard.shape = billboardShape;
    return billboard;
}

Billboard ParticleSystem::ParticleBillboard(const Particle& particle) const {
    const bool local = simulationSpace == ParticleSimulationSpace::local;
    return MakeBillboard(particle, local ? GetTransform().LocalToWorldMatrix() : glm::mat4(1),
                         local ? UniformScale(GetTransform()) : 1.0f);
}

void ParticleSystem::AppendBillboards(std::vector<Billboard>& into) const {
    const bool local = simulationSpace == ParticleSimulationSpace::local;
    // Matrix and scale are the same for all particles of the emitter, so they are worked out once
    // here rather than per particle as in ParticleBillboard. World-space particles need neither.
    const glm::mat4 toWorld = local ? GetTransform().LocalToWorldMatrix() : glm::mat4(1);
    const float sizeScale = local ? UniformScale(GetTransform()) : 1.0f;
    for (const Particle& particle : particles) {
        into.push_back(MakeBillboard(particle, toWorld, sizeScale));
    }
}

void ParticleSystem::Simulate(float deltaTime, Random& random, const glm::vec3& gravity,
                              std::vector<ParticleCollisionEvent>& hits) {
    if (deltaTime <= 0) {
        return;
    }
    // Emission comes last, so a new particle is first shown at its start point with its full
    // lifetime. It also only appends, which keeps the particle indices recorded in `hits` by Move
    // valid for the report after the step.
    Age(deltaTime);
    Move(deltaTime, gravity, hits);
    if (emitting) {
        EmitByTime(deltaTime, random);
    }
    if (playing && !emitting && particles.empty()) {
        playing = false;
    }
}

void ParticleSystem::Age(float deltaTime) {
    // Stable, so particles keep their order (and their indices in GetParticles) as others die.
    std::erase_if(particles, [deltaTime](Particle& particle) {
        // Also removes particles whose lifetime a collision used up in the previous step; Move
        // leaves them in place.
        particle.remainingLifetime -= deltaTime;
        return particle.remainingLifetime <= 0;
    });
}

void ParticleSystem::EmitByTime(float deltaTime, Random& random) {
    if (emission.enabled) {
        // Carries the fraction between steps, so low rates still emit. At 10 per second and steps
        // of 0.016 s, each step adds 0.16; the seventh reaches 1.12, emits one particle and keeps
        // 0.12.
        rateRemainder += std::max(emission.rateOverTime, 0.0f) * deltaTime;
        const int count = static_cast<int>(rateRemainder);
        rateRemainder -= static_cast<float>(count);
        for (int index = 0; index < count; ++index) {
            EmitOne(ParticleEmitParams{}, random);
        }
    }
    const float passLength = std::max(duration, 0.0f);
    float from = playbackTime;
    float to = playbackTime + deltaTime;
    // A long frame may run through several passes of a short looping duration.
    while (to >= passLength) {
        EmitBurstsBetween(from, passLength, random);
        // A pass of zero length must end here even when looping: `to` would never shrink and the
        // loop would not finish.
        if (!looping || passLength <= 0) {
            playbackTime = passLength;
            emitting = false;
            return;
        }
        to -= passLength;
        from = 0;
    }
    EmitBurstsBetween(from, to, random);
    playbackTime = to;
}

void ParticleSystem::EmitBurstsBetween(float from, float to, Random& random) {
    if (!emission.enabled) {
        return;
    }
    for (const ParticleBurst& burst : emission.bursts) {
        for (int cycle = 0; cycle < std::max(burst.cycleCount, 1); ++cycle) {
            const float at = burst.time + static_cast<float>(cycle) * burst.repeatInterval;
            // The start is included and the end is not, so a burst on the border of two steps
            // fires once, in the later one. With time 0.2 and three cycles 0.1 apart, a step from
            // 0.25 to 0.35 fires only the cycle at 0.3.
            if (at >= from && at < to) {
                for (int index = 0; index < burst.count; ++index) {
                    EmitOne(ParticleEmitParams{}, random);
                }
            }
        }
    }
}

void ParticleSystem::Move(float deltaTime, const glm::vec3& gravity,
                          std::vector<ParticleCollisionEvent>& hits) {
    const Transform& transform = GetTransform();
    const bool local = simulationSpace == ParticleSimulationSpace::local;
    const glm::mat4 toWorld = local ? transform.LocalToWorldMatrix() : glm::mat4(1);
    const glm::mat4 toSimulation = local ? glm::inverse(toWorld) : glm::mat4(1);
    // Gravity is given in world space, so local particles need it turned and scaled into the
    // emitter's frame. Under an emitter scaled by 2, a pull of 9.81 becomes 4.905 local units,
    // which is the same fall in the world.
    const glm::vec3 fall = glm::mat3(toSimulation) * gravity * gravityModifier * deltaTime;
    const float sizeScale = local ? UniformScale(transform) : 1.0f;

    for (Particle& particle : particles) {
        // Velocity changes before position, so this step's movement already includes this step's
        // gravity.
        particle.velocity += fall;
    }
    if (!collision.enabled) {
        for (Particle& particle : particles) {
            particle.position += particle.velocity * deltaTime;
        }
        return;
    }
    // Collisions are worked out in the world, then brought back into the simulation space.
    moves.resize(particles.size());
    for (std::size_t index = 0; index < particles.size(); ++index) {
        Particle& particle = particles[index];
        ParticleMove& move = moves[index];
        move.from = glm::vec3(toWorld * glm::vec4(particle.position, 1));
        // Stored as if nothing were in the way. Only a hit overwrites it below, so an unhindered
        // particle does not pick up rounding from a trip through both matrices.
        particle.position += particle.velocity * deltaTime;
        move.to = glm::vec3(toWorld * glm::vec4(particle.position, 1));
        // Half, because size is a diameter: size 0.4 under an emitter scale of 2 with
        // `radiusScale` 0.5 gives a radius of 0.2.
        move.radius = 0.5f * CurrentSize(particle) * sizeScale * collision.radiusScale;
    }

    PhysicsWorld* physics =
        collision.collidesWith != 0 && !particles.empty() ? GetScene().GetSystem<PhysicsWorld>() : nullptr;
    // Without listeners no events are stored, but particles still bounce and lose lifetime.
    const bool reportHits = onParticleCollision.ListenerCount() > 0;
    // One query for the whole emitter: every collider a particle's sweep or overlap can meet lies in the
    // box around all of the frame's moves. Where none of them is solid, no sweep can hit.
    nearbyColliders.clear();
    bool solidNearby = false;
    if (physics) {
        glm::vec3 low(std::numeric_limits<float>::max());
        glm::vec3 high(std::numeric_limits<float>::lowest());
        for (const ParticleMove& move : moves) {
            // A particle off in the infinite meets nothing, whatever the others meet.
            if (!std::isfinite(move.radius) || !IsFinite(move.from) || !IsFinite(move.to)) {
                continue;
            }
            // The absolute value keeps the box from shrinking when a size or `radiusScale` is
            // negative.
            const glm::vec3 reach(std::abs(move.radius) + boundsMargin);
            low = glm::min(low, glm::min(move.from, move.to) - reach);
            high = glm::max(high, glm::max(move.from, move.to) + reach);
        }
        physics->OverlapBox(low, high, nearbyColliders, collision.collidesWith);
        solidNearby = std::any_of(nearbyColliders.begin(), nearbyColliders.end(),
                                  [](const Collider* collider) { return !collider->IsTrigger(); });
        if (nearbyColliders.empty()) {
            // Skips the sweep and overlap tests for all particles; the ground plane is still
            // tested.
            physics = nullptr;
        }
    }

    for (std::size_t index = 0; index < particles.size(); ++index) {
        Particle& particle = particles[index];
        const glm::vec3 from = moves[index].from;
        glm::vec3 to = moves[index].to;
        const float radius = moves[index].radius;
        glm::vec3 velocity = glm::mat3(toWorld) * particle.velocity;
        bool hit = false;
        auto respond = [&](const glm::vec3& point, const glm::vec3& normal, Collider* collider) {
            if (reportHits) {
                // Recorded before Rebound, so the event carries the incoming velocity. A second
                // hit in the same step reports the velocity left by the first.
                hits.push_back({static_cast<int>(index), point, normal, velocity, Ref<Collider>(collider)});
            }
            velocity = Rebound(velocity, normal, collision);
            // A share of the start lifetime, not of what is left: a loss of 0.25 on a 2 s particle
            // takes 0.5 s per hit. The particle is not erased here, since that would shift the
            // indices in `hits`.
            particle.remainingLifetime -= collision.lifetimeLoss * particle.startLifetime;
            hit = true;
        };

        if (physics) {
            const glm::vec3 travel = to - from;
            const float distance = glm::length(travel);
            // A particle that did not move has no direction to sweep in, and dividing by its
            // distance of 0 would give invalid numbers.
            if (solidNearby && distance > 0) {
                if (auto cast = physics->SphereCast(from, radius, travel / distance, distance,
                                                    collision.collidesWith, QueryTriggers::ignore)) {
                    // Stops the centre where the sphere first touches. The rest of this step's
                    // travel is dropped, and the rebounded velocity takes effect in the next step.
                    to = from + travel / distance * cast->distance;
                    respond(cast->point, cast->normal, cast->collider);
                }
            }
            // Colliders that moved onto the particle, and triggers, which are reported without a bounce.
            // Among a few colliders, each particle tests them all; among many (a wide spray over a
            // room), the physics world's own search is quicker.
            if (nearbyColliders.size() <= collidersTestedDirectly) {
                physics->OverlapSphereAmong(to, radius, nearbyColliders, touchedColliders);
            } else {
                physics->OverlapSphere(to, radius, touchedColliders, collision.collidesWith);
            }
            for (Collider* collider : touchedColliders) {
                // At most one solid collider is answered per step. The one the sweep stopped at
                // may well be found again here and would otherwise bounce the particle twice;
                // triggers are still reported.
                if (hit && !collider->IsTrigger()) {
                    continue;
                }
                const glm::vec3 surface = collider->ClosestPoint(to);
                const glm::vec3 away = to - surface;
                const float apart = glm::length(away);
                // If the closest point is the centre itself there is no direction to push in. The
                // normal is then zero, the particle stays where it is, and Rebound returns its
                // velocity unchanged.
                const glm::vec3 normal = apart > 0 ? away / apart : glm::vec3(0);
                if (collider->IsTrigger()) {
                    if (reportHits) {
                        // `hit` stays false, so a trigger alone changes neither path nor lifetime.
                        // It is reported in every step in which the sphere touches it.
                        hits.push_back(
                            {static_cast<int>(index), surface, normal, velocity, Ref<Collider>(collider)});
                    }
                    continue;
                }
                if (apart > 0) {
                    // Moves the centre out along the normal until the sphere just touches the
                    // surface.
                    to = surface + normal * radius;
                }
                respond(surface, normal, collider);
            }
        }
        // Uses the position after any collider response, so one step can hit both a collider and
        // the ground. A particle already rising is left alone. With ground at 0 and radius 0.1, a
        // centre at -0.3 is lifted to 0.1 and the contact reported at height 0.
        if (collision.collideWithGround && to.y - radius < collision.groundHeight && velocity.y < 0) {
            to.y = collision.groundHeight + radius;
            respond(glm::vec3(to.x, collision.groundHeight, to.z), glm::vec3(0, 1, 0), nullptr);
        }
        if (hit) {
            // The position is a point and takes the translation too, while the velocity takes only
            // the 3x3 part.
            particle.position = glm::vec3(toSimulation * glm::vec4(to, 1));
            particle.velocity = glm::mat3(toSimulation) * velocity;
        }
    }
}

} // namespace floorbound
