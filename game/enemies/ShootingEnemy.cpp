/*
 * Runs an attack as a timed state: idle or walking enemies enter it, DoAttacking turns the model
 * towards the target, and the enemy walks again when time or range runs out. Shots are separate
 * from that loop; FireProjectile takes a projectile from the pool whenever a subclass calls it.
 */
#include "game/enemies/ShootingEnemy.h"

#include "engine/animation/Animator.h"
#include "engine/math/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/enemies/EnemyProjectile.h"
#include "game/enemies/EnemyProjectilePool.h"
#include "game/run/LevelCharacter.h"

namespace floorbound {

namespace {
const std::string fireRateParameter = "FireRate";
} // namespace

void ShootingEnemy::SetProjectilePool(EnemyProjectilePool& pool) {
    projectilePool = Ref<EnemyProjectilePool>(pool);
}

void ShootingEnemy::SetFireRate(float rate) {
    if (animationController) {
        animationController->SetFloat(fireRateParameter, rate);
    }
}

void ShootingEnemy::HandleAttack() {
    if (EnemiesEnabled() && currentState == EnemyState::idle && inAttackRange()) {
        SetState(EnemyState::attacking);
    }
}

void ShootingEnemy::OnInRange(SceneObject& /*other*/) {
    if (currentState == EnemyState::idle) {
        SetState(EnemyState::attacking);
    }
}

void ShootingEnemy::OnReachMaxHitTolerance() {
    if (currentState == EnemyState::walking) {
        SetState(EnemyState::attacking);
    }
}

Routine ShootingEnemy::DoAttacking() {
    SetFireRate(fireRate);
    Random* random = GetScene().Services().random;
    // Without a random source the attack lasts the shortest time, 1 second with the default range.
    timer = random ? shootingTime.GetRandom(*random) : shootingTime.min;
    for (;;) {
        if (!inAttackRange() || timer <= 0) {
            SetState(EnemyState::walking);
            co_return;
        }
        Transform& model = animationController ? animationController->GetTransform() : GetTransform();
        const glm::vec3 at = target->Position();
        // A model exactly at the target has no direction to look in, so it keeps its rotation.
        if (glm::dot(at - model.Position(), at - model.Position()) > 0) {
            model.LookAt(at);
        }
        timer -= GetTime().DeltaTime();
        co_await NextFrame();
    }
}

void ShootingEnemy::FireProjectile(glm::vec3 socketPosition, glm::vec3 aimPoint) {
    EnemyProjectilePool* pool = projectilePool.Get();
    if (!pool) {
        return;
    }
    EnemyProjectile* projectile = pool->ActivateAtPosition(socketPosition);
    if (!projectile) {
        return;
    }
    projectile->Initialize(*this);
    projectile->ResetTrailRenderers();
    projectile->Object().SetActive(true);
    projectile->SetPool(*pool);
    projectile->damage = attackDamage;
    // Measured from the enemy and not the socket, so shots fly parallel to the enemy's line to the
    // aim point. Enemy at (0,0,0), socket at (1,1,0), aim (0,0,10): the direction is (0,0,1) and
    // the shot passes (1,1,10). A zero vector cannot be normalised, hence the forward fallback.
    const glm::vec3 towards = aimPoint - Position();
    projectile->SetDirection(glm::dot(towards, towards) > 0 ? glm::normalize(towards)
                                                            : GetTransform().Forward());
}

} // namespace floorbound
