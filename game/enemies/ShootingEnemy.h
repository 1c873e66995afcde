#pragma once

#include "engine/core/Ref.h"
#include "game/enemies/Enemy.h"
#include "game/numbers/MinMaxFloat.h"

#include <glm/glm.hpp>

#include <string>

namespace floorbound {

class EnemyProjectilePool;

// What the single and the dual shooter share: they stop to shoot for a random while when the target
// comes in range (or when they are hit repeatedly while walking), aiming all along; the shots
// themselves come from the attack animation's "Shoot" events.
class ShootingEnemy : public Enemy {
public:
    // Written to the animation float "FireRate" when an attack starts: the pace of the shooting.
    float fireRate = 1;
    // Seconds one attack lasts.
    MinMaxFloat shootingTime{1, 3};

    template <class Visitor> void Fields(Visitor& visit) {
        Enemy::Fields(visit);
        visit("fireRate", fireRate);
        visit("shootingTime", shootingTime);
    }

    // Run-time state.
    // Handed by the level controller right after initialisation.
    Ref<EnemyProjectilePool> projectilePool;
    // Seconds left of the current attack.
    float timer = 0;

    void SetProjectilePool(EnemyProjectilePool& pool);
    void SetFireRate(float rate);

    // Each frame: attack from idle once the target is in attack range.
    void HandleAttack() override;
    void OnInRange(SceneObject& other) override;
    // A walking shooter that is hit repeatedly stops to shoot back.
    void OnReachMaxHitTolerance() override;
    Routine DoAttacking() override;

protected:
    // One projectile from `socketPosition` flying towards `aimPoint` (the direction taken from the
    // enemy's own position), with the enemy's scaled attack damage. Nothing without a pool.
    void FireProjectile(glm::vec3 socketPosition, glm::vec3 aimPoint);
};

} // namespace floorbound
