#pragma once

#include "game/enemies/EnemyProjectile.h"
#include "game/util/LaunchPool.h"

namespace floorbound {

// The pool of the enemy projectiles of every shooter of the level; the level controller owns it and
// takes its projectiles back whenever a room is built.
class EnemyProjectilePool : public LaunchPool<EnemyProjectile> {
public:
    void Awake() override;
};

} // namespace floorbound
