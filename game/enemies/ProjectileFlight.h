#pragma once

#include "engine/content/FieldRules.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/effects/LayerSelector.h"

#include <glm/glm.hpp>

#include <vector>

namespace floorbound {

class Collider;
struct RaycastHit;

// What a flight meets, told to the projectile that flies it.
class FlightListener {
public:
    virtual ~FlightListener() = default;

    // The projectile touched a solid collider of its flight's solid layers; its velocity is already
    // mirrored off the surface.
    virtual void OnFlightContact(const RaycastHit& hit) = 0;
    // The projectile began to overlap a trigger volume on a layer that its own layer collides with.
    virtual void OnFlightVolume(Collider& volume) = 0;
};

// The straight flight of a small projectile that has no body in the physics simulation: each physics step
// it moves by its velocity as a sphere swept against the solid colliders of `solidLayers`, mirrors its
// velocity off each one it meets, and then looks for the trigger volumes it has come to overlap. The
// character's shots and the enemies' shots fly this way: a simulated body per shot costs contact pairs
// and solver work with everything near it, for a course that is only ever straight lines and mirrors.
class ProjectileFlight : public Component {
public:
    // Contacts handled in one step at most: a corner takes two; more is a projectile wedged between
    // surfaces, which goes on in the next step.
    static constexpr int maximumContactsPerStep = 4;

    // Authored.
    float radius = 0.2f;
    std::vector<LayerSelector> solidLayers;
    // Keeps the height it was launched at, and mirrors only the horizontal part of its velocity.
    bool planar = true;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("radius", radius, AtLeast{0});
        visit("solidLayers", solidLayers);
        visit("planar", planar);
    }

    glm::vec3 Velocity() const { return velocity; }
    // Changes the course of the present flight; a planar flight drops the vertical part.
    void SetVelocity(const glm::vec3& value);
    // Starts a new flight from where the object stands: the volumes of the last one are forgotten, so
    // that each is met again.
    void Launch(const glm::vec3& value);
    // Ends the flight where it is.
    void Stop();
    // Moves the flight on by `seconds` and reports what it meets to `listener`, which may end it; nothing
    // while the physics world is paused (its simulation off).
    void Advance(float seconds, FlightListener& listener);

private:
    bool StillFlying() const;

    glm::vec3 velocity{0};
    // The volumes overlapped at the end of the last step, so that each is reported once as it is entered.
    std::vector<Ref<Collider>> touching;
    // Reused from step to step.
    std::vector<Collider*> overlapping;
};

} // namespace floorbound
