#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/combat/PlayerInstance.h"
#include "game/enemies/EnemyProjectileTarget.h"

namespace floorbound {

// On the character's hit volume: hands its trigger contacts to the character, when they begin and on
// every physics step while they last, and the enemy projectiles that strike it.
class PlayerCollider : public Component, public EnemyProjectileTarget {
public:
    Ref<PlayerInstance> player;

    template <class Visitor> void Fields(Visitor& visit) { visit("player", player); }

    void OnTriggerEnter(Collider& collider) override;
    void OnTriggerStay(Collider& collider) override;
    void HitByProjectile(EnemyProjectile& projectile) override;
};

} // namespace floorbound
