/*
 * Forwards player projectiles that enter this volume to its enemy, which Awake looks up through
 * the parents when none is authored.
 */
#include "game/enemies/EnemyTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "game/combat/ProjectileComponent.h"
#include "game/enemies/Enemy.h"

namespace floorbound {

void EnemyTrigger::Awake() {
    if (!enemy) {
        enemy = Ref<Enemy>(Object().GetComponentInParent<Enemy>());
    }
}

void EnemyTrigger::OnTriggerEnter(Collider& other) {
    // The cheap layer test comes first, so other colliders never cause a search through their
    // parents.
    if (!enemy || other.Object().Layer() != playerProjectileLayer) {
        return;
    }
    if (ProjectileComponent* projectile = other.Object().GetComponentInParent<ProjectileComponent>()) {
        projectile->HitEnemy(*enemy);
    }
}

} // namespace floorbound
