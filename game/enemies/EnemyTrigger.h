#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace floorbound {

class Enemy;
class PlayerProjectile;

// An extra trigger volume of an enemy that catches the character's projectiles: a projectile that flies
// into it, or a collider on the player projectile layer carrying a PlayerProjectile (on it or a parent)
// that enters it, hits `enemy`.
class EnemyTrigger : public Component {
public:
    static constexpr int playerProjectileLayer = 8;

    // Authored: the enemy it belongs to; the nearest one on this object or above when left empty.
    Ref<Enemy> enemy;

    template <class Visitor> void Fields(Visitor& visit) { visit("enemy", enemy); }

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
    // A projectile of the character came into this volume: it hits the enemy, if it still may.
    void Struck(PlayerProjectile& projectile);
};

} // namespace floorbound
