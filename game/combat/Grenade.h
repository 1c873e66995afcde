#pragma once

#include "engine/content/FieldRules.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "game/effects/PizzazzOnEvent.h"

#include <glm/glm.hpp>

namespace floorbound {

class ProjectileController;

// A grenade lobbed in a ballistic arc onto the point the shot was aimed at; it explodes on its first
// trigger contact, damaging every enemy within explosionRadius. Its body must not use the engine's
// gravity: the grenade applies the gravity its arc was computed for.
class Grenade : public Component {
public:
    // Authored.
    Ref<Rigidbody> body;
    // Flight time to the aim point, seconds.
    float timeToTarget = 1;
    // World height of the arc at half the flight time.
    float maxThrowHeigth = 3;
    // The visible model, spun during the flight.
    Ref<SceneObject> meshToRotate;
    // Bound of the random spin, degrees per physics step about each axis.
    float randomAngularVelocity = 25;
    float explosionRadius = 5;
    // Explosion damage per point of shot damage.
    float damageMultiplier = 1;
    PizzazzOnEvent explosionEffects;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("body", body);
        visit("timeToTarget", timeToTarget, Above(0));
        visit("maxThrowHeigth", maxThrowHeigth);
        visit("meshToRotate", meshToRotate);
        visit("randomAngularVelocity", randomAngularVelocity, AtLeast(0));
        visit("explosionRadius", explosionRadius, AtLeast(0));
        visit("damageMultiplier", damageMultiplier);
        visit("explosionEffects", explosionEffects);
    }

    // Run-time state.
    // Downward acceleration of this throw; 0 while the throw has no arc (see Launch).
    float gravity = 0;
    glm::vec3 randomCalculatedRotation{0};
    int explosionDamage = 0;
    bool exploded = false;
    // Plays the explosion's effects; set by the modifier that made the grenade, may be missing.
    Ref<ProjectileController> weapon;

    // Called once, right after the grenade is made at its start point. An aim point straight above or
    // below the start has no arc: the grenade then just drops under the engine's gravity.
    void Launch(glm::vec3 at, int damage);

    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;

private:
    void Explode();
};

} // namespace floorbound
