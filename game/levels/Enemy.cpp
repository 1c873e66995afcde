/*
 * Takes damage until health runs out, then reports the death once to the level controller and has
 * the object destroyed.
 */
#include "game/levels/Enemy.h"

#include "engine/scene/Scene.h"
#include "game/core/GameController.h"
#include "game/levels/LevelController.h"

#include <algorithm>

namespace floorbound {

void Enemy::OnInitialize() {
    levelController = gameController ? gameController->levelController : Ref<LevelController>();
    maxHealth = health;
}

void Enemy::SetTarget(Ref<LevelCharacter> newTarget) {
    target = newTarget;
}

void Enemy::DoDamage(int damage, SceneObject* fromObject, bool fromExplosion) {
    if (!alive || damage <= 0) {
        return;
    }
    // Capped at the health left: a blow of 50 on 30 health reports 30 to OnHit and ends at exactly
    // 0.
    const int absorbed = std::min(damage, health);
    health -= absorbed;
    OnHit.Invoke(absorbed);
    if (health <= 0) {
        Die(fromObject, fromExplosion);
    }
}

void Enemy::Die(SceneObject* /*fromObject*/, bool /*fromExplosion*/) {
    if (!alive) {
        return;
    }
    // Cleared before the report, so that a listener that damages this enemy again cannot start a
    // second death.
    alive = false;
    if (levelController) {
        levelController->EnemyDestroyed(*this);
    }
    GetScene().Destroy(Object());
}

} // namespace floorbound
