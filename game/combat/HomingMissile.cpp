/*
 * Drives a missile through a timed rise, one random choice of target and then steering frame by
 * frame. Launch starts the routine that sets the body's velocity, while Update only turns the
 * visible model to follow that velocity. Contact ends the flight with an explosion, and falling
 * too low ends it without one.
 */
#include "game/combat/HomingMissile.h"

#include "engine/math/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/combat/ExplosionDamage.h"
#include "game/combat/ProjectileController.h"
#include "game/combat/SpecialProjectileMotion.h"
#include "game/combat/WholeDamage.h"
#include "game/enemies/Enemy.h"

#include <algorithm>
#include <vector>

namespace floorbound {

void HomingMissile::Launch(int damage) {
    explosionDamage = FloorDamage(static_cast<double>(damageMultiplier) * damage);
    StartRoutine(LaunchRoutine());
}

Routine HomingMissile::LaunchRoutine() {
    Random* random = GetScene().Services().random;
    // With no random source the missile rises straight up and later homes on nothing.
    const glm::vec3 spread = random ? random->InsideUnitSphere() * upwardsSpread : glm::vec3(0);
    if (body) {
        body->SetUseGravity(false);
        // Normalising keeps the launch speed at upwardsSpeed whatever the spread.
        body->SetVelocity(glm::normalize(glm::vec3(0, 1, 0) + spread) * upwardsSpeed);
    }
    co_await Seconds(targetDelay);

    if (body) {
        // Comes before the target search, so a missile that finds no enemy falls back down.
        body->SetUseGravity(true);
    }
    // Any enemy of the room, alive or dying, bosses included.
    std::vector<Enemy*> candidates;
    if (Transform* room = GetTransform().Parent()) {
        room->Object().GetComponentsInChildren<Enemy>(candidates);
    }
    if (candidates.empty() || !random) {
        co_return;
    }
    target = Ref<Enemy>(
        candidates[static_cast<std::size_t>(random->Range(0, static_cast<int>(candidates.size())))]);

    // Once the target is gone the missile flies on with the velocity it had.
    while (target && body) {
        const glm::vec3 towards = target->Position() - GetTransform().Position();
        // A zero vector cannot be normalised; exactly on the target, the velocity is left alone.
        if (glm::dot(towards, towards) > 0) {
            // A 0.02 second frame with acceleration 5 moves the velocity a tenth of the way; the
            // clamp keeps a long frame from overshooting.
            const float blend = std::clamp(GetTime().DeltaTime() * acceleration, 0.0f, 1.0f);
            body->SetVelocity(glm::mix(body->Velocity(), glm::normalize(towards) * homingSpeed, blend));
        }
        co_await NextFrame();
    }
}

void HomingMissile::Update() {
    if (RemoveIfLost(*this) || !meshToRotate || !body) {
        return;
    }
    const glm::vec3 velocity = body->Velocity();
    // Zero velocity gives no direction to look along, so the model keeps its rotation.
    if (glm::dot(velocity, velocity) <= 0) {
        return;
    }
    // The model points up, so the rotation that looks along the flight is pitched by -90 degrees.
    const glm::quat along = LookRotation(velocity) * glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0));
    Transform& model = meshToRotate->GetTransform();
    const float blend = std::clamp(GetTime().DeltaTime() * rotationSmoothness, 0.0f, 1.0f);
    model.SetRotation(glm::slerp(model.Rotation(), along, blend));
}

void HomingMissile::OnTriggerEnter(Collider& /*other*/) {
    Explode();
}

void HomingMissile::Explode() {
    if (exploded) {
        return;
    }
    exploded = true;
    ExplodeSpecialProjectile(*this, explosionEffects, weapon ? weapon->particleController.Get() : nullptr,
                             explosionRadius, explosionDamage);
}

} // namespace floorbound
