/*
 * Carries a thrown grenade along its arc and sets it off at the first trigger contact. Launch
 * settles the blast damage, gravity and spin once, and each physics step then applies the last two
 * until the grenade explodes or falls out of play.
 */
#include "game/combat/Grenade.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/combat/ExplosionDamage.h"
#include "game/combat/ProjectileController.h"
#include "game/combat/WholeDamage.h"
#include "game/util/ThrowOnArc.h"

#include <glm/gtc/quaternion.hpp>

namespace floorbound {

void Grenade::Launch(glm::vec3 at, int damage) {
    explosionDamage = FloorDamage(static_cast<double>(damageMultiplier) * damage);
    gravity = ThrowOnArc(body.Get(), GetTransform().Position(), timeToTarget, at, maxThrowHeigth);
    randomCalculatedRotation = RandomTumble(GetScene().Services().random, randomAngularVelocity);
}

void Grenade::FixedUpdate() {
    if (RemoveIfLost(*this)) {
        return;
    }
    if (body && gravity != 0) {
        // The arc was computed for an acceleration of `gravity`, whatever the body's mass.
        body->AddForce(glm::vec3(0, -gravity, 0), ForceMode::acceleration);
    }
    if (meshToRotate && randomCalculatedRotation != glm::vec3(0)) {
        Transform& model = meshToRotate->GetTransform();
        // Multiplying on the right turns the model about its own axes, by the same angles each
        // physics step.
        model.SetLocalRotation(model.LocalRotation() * glm::quat(glm::radians(randomCalculatedRotation)));
    }
}

void Grenade::OnTriggerEnter(Collider& /*other*/) {
    Explode();
}

void Grenade::Explode() {
    // Further contacts can arrive before the object is gone; the flag lets one blast through.
    if (exploded) {
        return;
    }
    exploded = true;
    ExplodeSpecialProjectile(*this, explosionEffects, weapon ? weapon->particleController.Get() : nullptr,
                             explosionRadius, explosionDamage);
}

} // namespace floorbound
