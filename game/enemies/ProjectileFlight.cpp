/*
 * Moves a projectile by sweeping a sphere along its velocity, bouncing it off solid surfaces, and
 * then checking which trigger volumes it overlaps at the end of the step. Advance does both in
 * that order and calls the listener in between, which may end the flight or change its velocity,
 * so the flight's state is checked again after each call. The touching list carries the overlaps
 * from one step to the next.
 */
#include "game/enemies/ProjectileFlight.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace floorbound {

namespace {

// How far short of a surface a swept projectile stops, so that its next sweep does not begin touching it
// (a sweep ignores what it starts in).
constexpr float surfaceGap = 0.005f;

} // namespace

void ProjectileFlight::SetVelocity(const glm::vec3& value) {
    velocity = planar ? glm::vec3(value.x, 0, value.z) : value;
}

void ProjectileFlight::Launch(const glm::vec3& value) {
    SetVelocity(value);
    touching.clear();
}

void ProjectileFlight::Stop() {
    velocity = glm::vec3(0);
    touching.clear();
}

bool ProjectileFlight::StillFlying() const {
    return IsActiveAndEnabled();
}

void ProjectileFlight::Advance(float seconds, FlightListener& listener) {
    PhysicsWorld* physics = GetScene().GetSystem<PhysicsWorld>();
    // Written as a negated comparison so that a NaN time is turned away along with zero and
    // negative ones.
    if (!physics || !physics->AutoSimulation() || !(seconds > 0) || !StillFlying()) {
        return;
    }
    Transform& transform = GetTransform();
    glm::vec3 position = transform.Position();
    const std::int32_t solidMask = LayerMask(solidLayers);
    float remaining = glm::length(velocity) * seconds;
    for (int contact = 0; contact <= maximumContactsPerStep && remaining > 0; ++contact) {
        const glm::vec3 direction = glm::normalize(velocity);
        std::optional<RaycastHit> hit;
        if (solidMask != 0 && contact < maximumContactsPerStep) {
            hit =
                physics->SphereCast(position, radius, direction, remaining, solidMask, QueryTriggers::ignore);
        }
        if (!hit) {
            position += direction * remaining;
            break;
        }
        // A hit at distance 0.5 moves the sphere 0.495, and with 2 units to go leaves 1.505 for
        // the new course. A hit nearer than the gap moves it nowhere and uses up no distance, so
        // the contact limit is what ends such a loop.
        const float travel = std::max(hit->distance - surfaceGap, 0.0f);
        position += direction * travel;
        remaining -= travel;
        glm::vec3 normal = hit->normal;
        if (planar) {
            normal.y = 0;
        }
        // A planar flight that meets a level floor is left with a zero normal: its course stays,
        // though the listener still hears of the contact.
        if (glm::dot(normal, normal) > 0) {
            normal = glm::normalize(normal);
            const float along = glm::dot(velocity, normal);
            // Mirrors only a velocity that heads into the surface: (3, 0, -4) against the normal
            // (0, 0, 1) has along -4 and becomes (3, 0, 4), at the same speed.
            if (along < 0) {
                velocity -= 2 * along * normal;
            }
        }
        // Written before the call, so that the listener finds the object at the point of contact.
        transform.SetPosition(position);
        listener.OnFlightContact(*hit);
        // A velocity of zero, as Stop leaves it, must not reach the normalize of the next pass.
        if (!StillFlying() || glm::dot(velocity, velocity) == 0) {
            return;
        }
    }
    transform.SetPosition(position);

    physics->OverlapSphere(position, radius + PhysicsWorld::contactOffset, overlapping,
                           physics->Layers().CollisionMask(Object().Layer()), QueryTriggers::only);
    // Forgets volumes that were left or destroyed, so that entering one again is reported again.
    std::erase_if(touching, [&](const Ref<Collider>& volume) {
        return !volume ||
               std::find(overlapping.begin(), overlapping.end(), volume.Get()) == overlapping.end();
    });
    for (Collider* volume : overlapping) {
        const bool known = std::any_of(touching.begin(), touching.end(),
                                       [&](const Ref<Collider>& other) { return other.Get() == volume; });
        if (known) {
            continue;
        }
        touching.emplace_back(*volume);
        if (volume->IsActiveAndEnabled()) {
            listener.OnFlightVolume(*volume);
        }
        if (!StillFlying()) {
            return;
        }
    }
}

} // namespace floorbound
