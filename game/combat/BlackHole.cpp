/*
 * Runs a black hole's life as one routine: OpenBlackHole starts BlackholeEffect, which calls Pull
 * every frame until the drawn time is used up and then Release once. Pull collects enemies into
 * enemiesInRange, turns their navigation off, draws bodies in and deals the damage ticks; Release
 * walks the same list to turn navigation back on. The routine clears neither the list nor the tick
 * count, so a second opening would go on from what the first left.
 */
#include "game/combat/BlackHole.h"

#include "engine/content/ComponentOperations.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweens.h"
#include "game/combat/ProjectileController.h"
#include "game/combat/WholeDamage.h"
#include "game/enemies/Enemy.h"
#include "game/numbers/Rounding.h"

#include <algorithm>
#include <cmath>

namespace floorbound {

void BlackHole::OpenBlackHole(int damage) {
    StartRoutine(BlackholeEffect(damage));
}

Routine BlackHole::BlackholeEffect(int damage) {
    const std::int32_t pullMask = LayerMask(pullableLayers);
    PlayEffects(appearEffects);
    Random* random = GetScene().Services().random;
    // Without a random source the lower bound of the authored time is used.
    timeLeft = random ? pullTime.GetRandom(*random) : pullTime.min;
    pulling = true;
    while (timeLeft > 0) {
        // Time is taken off before the pull, so the last Pull can run with zero or less left: at
        // -0.004 the count rounds to 0 hundredths, which still deals a tick.
        timeLeft -= GetTime().DeltaTime();
        Pull(pullMask, damage);
        co_await NextFrame();
    }
    pulling = false;
    Release();
}

void BlackHole::Pull(std::int32_t pullMask, int damage) {
    const glm::vec3 centre = GetTransform().Position();
    if (auto* physics = GetScene().GetSystem<PhysicsWorld>()) {
        for (Collider* collider : physics->OverlapSphere(centre, pullRadius, pullMask)) {
            Enemy* enemy = collider->Object().GetComponent<Enemy>();
            // An enemy enters the list once, however many frames or colliders find it; a second
            // entry would double its damage in each tick.
            if (enemy && std::none_of(enemiesInRange.begin(), enemiesInRange.end(),
                                      [enemy](const Ref<Enemy>& caught) { return caught.Get() == enemy; })) {
                enemiesInRange.emplace_back(enemy);
                if (enemy->useNavigation && enemy->navigationAgent) {
                    enemy->navigationAgent->SetEnabled(false);
                }
            }
            Rigidbody* body = collider->AttachedRigidbody();
            if (!body) {
                continue;
            }
            const glm::vec3 position = collider->GetTransform().Position();
            const glm::vec3 towards = centre - position;
            const float distance = glm::length(towards);
            // At the very centre there is no direction to pull in, and the division below would be
            // by zero.
            if (distance <= 0) {
                continue;
            }
            // With a radius of 5, a body 1.25 away gives 0.5, and from 2.5 outwards the fraction
            // stays at 1.
            const float fraction =
                pullRadius > 0 ? std::clamp(distance / (pullRadius * 0.5f), 0.0f, 1.0f) : 0.0f;
            const glm::vec3 velocity = towards / distance * pullForceOverDistance.Evaluate(fraction);
            if (body->IsKinematic()) {
                // A kinematic body ignores velocities: it is carried along the floor instead.
                body->MovePosition(body->GetTransform().Position() +
                                   glm::vec3(velocity.x, 0, velocity.z) * GetTime().DeltaTime());
            } else {
                // Replaces the velocity instead of adding to it, so the pull does not build up
                // from frame to frame.
                body->SetVelocity(velocity);
            }
        }
    }
    // A tick in each frame whose time left, in hundredths of a second, lands on a multiple of the period.
    const int hundredths = RoundToEven(static_cast<double>(timeLeft) * 100.0);
    // With a period of 0.5, 1.004 seconds left rounds to 100 hundredths and ticks, while 1.02
    // gives 102 and does not. A period of 0 makes fmod return NaN, so nothing ticks.
    if (std::fmod(static_cast<float>(hundredths) / 100.0f, damageMultiplierPerTime.y) == 0) {
        ticks += 1;
        const int tickDamage = FloorDamage(static_cast<double>(damageMultiplierPerTime.x) * damage);
        // Copied: a death can make more enemies while the damage goes out.
        const std::vector<Ref<Enemy>> caught = enemiesInRange;
        for (const Ref<Enemy>& enemy : caught) {
            if (enemy) {
                enemy->DoDamage(tickDamage, &Object(), false);
            }
        }
    }
}

void BlackHole::Release() {
    // The disappear tween's authored onComplete list removes the black hole at its end.
    const int restarted = Tweens::Restart(Object(), disappearAnimation);
    PlayEffects(disappearEffects);
    for (const Ref<Enemy>& enemy : enemiesInRange) {
        if (enemy && enemy->useNavigation && enemy->navigationAgent) {
            enemy->navigationAgent->SetEnabled(true);
        }
    }
    const glm::vec3 centre = GetTransform().Position();
    if (auto* physics = GetScene().GetSystem<PhysicsWorld>()) {
        for (Collider* collider : physics->OverlapSphere(centre, pullRadius, LayerMask(implosionLayers))) {
            if (Rigidbody* body = collider->AttachedRigidbody()) {
                // The force gets half the radius used for the search: 2.5 for a pullRadius of 5.
                body->AddExplosionForce(implodeForce, centre, pullRadius * 0.5f, 0,
                                        ForceMode::velocityChange);
            }
        }
    }
    // Without a disappear tween nothing would ever remove it.
    if (restarted == 0) {
        Destroy();
    }
}

void BlackHole::Destroy() {
    GetScene().Destroy(Object());
}

void BlackHole::PlayEffects(const PizzazzOnEvent& effects) {
    // Without a weapon only the effects are lost; the pull and the release go on.
    if (weapon) {
        effects.DoPizzazz(weapon->particleController.Get(), GetTransform(), -1);
    }
}

void BlackHole::RegisterOperations() {
    RegisterOperation<BlackHole>("Destroy", &BlackHole::Destroy);
}

} // namespace floorbound
