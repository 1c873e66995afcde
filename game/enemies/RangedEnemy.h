#pragma once

#include "engine/core/Ref.h"
#include "game/enemies/ShootingEnemy.h"

namespace floorbound {

class SceneObject;

// A shooter: each "Shoot" event of its attack animation fires one projectile straight at the target.
class RangedEnemy : public ShootingEnemy {
public:
    // Where the projectiles leave; the enemy's own position when not set.
    Ref<SceneObject> projectileSocket;

    template <class Visitor> void Fields(Visitor& visit) {
        ShootingEnemy::Fields(visit);
        visit("projectileSocket", projectileSocket);
    }

    // Called by the attack animation; a dead shooter fires nothing.
    void Shoot() override;
};

} // namespace floorbound
