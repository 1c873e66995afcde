/*
 * Subtracts projectile damage from a dummy's health and, on the hit that empties it, runs the
 * death steps once and switches the object off.
 */
#include "game/enemies/EnemyDummy.h"

#include "engine/scene/SceneObject.h"
#include "game/enemies/EnemyLevel.h"
#include "game/enemies/Projectile.h"

#include <algorithm>

namespace floorbound {

void EnemyDummy::OnInitialize() {
    Enemy::OnInitialize();
}

void EnemyDummy::Hit(SceneObject& /*fromObject*/, const Projectile& projectile, glm::vec3 /*position*/) {
    if (!alive) {
        return;
    }
    const int damage = std::max(projectile.damage, 0);
    health -= damage;
    CreateDamagePopup(damage, false);
    // The popup has already shown the full damage: 5 health hit for 8 shows 8, while the bar gets
    // 0, not -3.
    health = std::max(health, 0);
    UpdateHealthBar();
    if (health > 0) {
        return;
    }
    alive = false;
    OnDeath.Invoke();
    ReturnHealthBar();
    if (levelController) {
        levelController->EnemyDestroyed(*this);
    }
    StopAllRoutines();
    Object().SetActive(false);
}

} // namespace floorbound
