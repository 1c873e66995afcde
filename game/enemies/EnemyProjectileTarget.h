#pragma once

namespace floorbound {

class EnemyProjectile;

// A trigger volume that enemy projectiles strike (the character's hit volume): an enemy projectile that
// comes to overlap it hands itself over.
class EnemyProjectileTarget {
public:
    virtual ~EnemyProjectileTarget() = default;

    virtual void HitByProjectile(EnemyProjectile& projectile) = 0;
};

} // namespace floorbound
