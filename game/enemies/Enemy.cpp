#include "game/enemies/Enemy.h"

#include "engine/math/Random.h"
#include "engine/scene/Scene.h"
#include "game/combat/Projectile.h"
#include "game/core/GameController.h"
#include "game/levels/LevelController.h"

#include <algorithm>
#include <cmath>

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
    const int absorbed = std::min(damage, health);
    health -= absorbed;
    OnHit.Invoke(absorbed);
    if (health <= 0) {
        Die(fromObject, fromExplosion);
    }
}

void Enemy::Hit(SceneObject& fromObject, const Projectile& projectile, glm::vec3 /*position*/) {
    int damage = projectile.damage;
    Random* random = GetScene().Services().random;
    if (random && random->Value() <= projectile.critChance) {
        damage += static_cast<int>(std::floor(projectile.critMultiplier * static_cast<float>(damage)));
    }
    DoDamage(damage, &fromObject, false);
}

void Enemy::Collided(glm::vec3 /*position*/) {}

void Enemy::Die(SceneObject* /*fromObject*/, bool /*fromExplosion*/) {
    if (!alive) {
        return;
    }
    alive = false;
    if (levelController) {
        levelController->EnemyDestroyed(*this);
    }
    GetScene().Destroy(Object());
}

} // namespace floorbound
