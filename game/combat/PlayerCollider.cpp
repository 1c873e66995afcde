/*
 * Passes contacts and projectile hits to the character; new and lasting contacts take the same
 * path, so the character's hit cooldown is what spaces out repeated damage.
 */
#include "game/combat/PlayerCollider.h"

#include "game/combat/PlayerInstance.h"

namespace floorbound {

void PlayerCollider::OnTriggerEnter(Collider& collider) {
    if (player) {
        player->Collision(collider);
    }
}

void PlayerCollider::OnTriggerStay(Collider& collider) {
    if (player) {
        player->Collision(collider);
    }
}

void PlayerCollider::HitByProjectile(EnemyProjectile& projectile) {
    if (player) {
        player->HitByProjectile(projectile);
    }
}

} // namespace floorbound
