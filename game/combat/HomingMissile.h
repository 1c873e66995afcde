#pragma once

#include "engine/content/FieldRules.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "game/effects/PizzazzOnEvent.h"

namespace floorbound {

class Enemy;
class ProjectileController;

// A missile that rises from the character, picks a random enemy of the room and steers towards it, and
// explodes on its first trigger contact, damaging every enemy within explosionRadius.
class HomingMissile : public Component {
public:
    // Authored.
    Ref<Rigidbody> body;
    // The visible model, turned along the flight; modelled pointing up (+y).
    Ref<SceneObject> meshToRotate;
    // Seconds of the rising phase before homing starts.
    float targetDelay = 1;
    float upwardsSpeed = 20;
    // Speed of the velocity the missile steers towards.
    float homingSpeed = 5;
    // Steering rate, per second.
    float acceleration = 5;
    // Random spread of the launch direction around straight up.
    float upwardsSpread = 0.3f;
    float explosionRadius = 5;
    // Explosion damage per point of shot damage.
    float damageMultiplier = 1;
    // Turning rate of the model, per second.
    float rotationSmoothness = 1;
    PizzazzOnEvent explosionEffects;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("body", body);
        visit("meshToRotate", meshToRotate);
        visit("targetDelay", targetDelay, AtLeast(0));
        visit("upwardsSpeed", upwardsSpeed);
        visit("homingSpeed", homingSpeed);
        visit("acceleration", acceleration, AtLeast(0));
        visit("upwardsSpread", upwardsSpread, AtLeast(0));
        visit("explosionRadius", explosionRadius, AtLeast(0));
        visit("damageMultiplier", damageMultiplier);
        visit("rotationSmoothness", rotationSmoothness, AtLeast(0));
        visit("explosionEffects", explosionEffects);
    }

    // Run-time state.
    int explosionDamage = 0;
    Ref<Enemy> target;
    bool exploded = false;
    // Plays the explosion's effects; set by the modifier that made the missile, may be missing.
    Ref<ProjectileController> weapon;

    // Called once, right after the missile is made.
    void Launch(int damage);

    void Update() override;
    void OnTriggerEnter(Collider& other) override;

private:
    Routine LaunchRoutine();
    void Explode();
};

} // namespace floorbound
