/*
 * Turns projectile contacts with this volume into hits on its enemy: OnTriggerEnter filters
 * colliders by layer and passes the projectile to Struck. Struck is also public, so it tests the
 * enemy again itself.
 */
#include "game/enemies/EnemyTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/PlayerProjectile.h"

namespace floorbound {

void EnemyTrigger::Awake() {
    if (!enemy) {
        enemy = Ref<Enemy>(Object().GetComponentInParent<Enemy>());
    }
}

void EnemyTrigger::OnTriggerEnter(Collider& other) {
    if (!enemy || other.Object().Layer() != playerProjectileLayer) {
        return;
    }
    if (PlayerProjectile* projectile = other.Object().GetComponentInParent<PlayerProjectile>()) {
        Struck(*projectile);
    }
}

void EnemyTrigger::Struck(PlayerProjectile& projectile) {
    if (enemy) {
        projectile.HitEnemy(*enemy);
    }
}

} // namespace floorbound
