#pragma once

namespace floorbound {

class Enemy;

// A projectile of the character's weapon as an enemy's trigger volume sees it.
class PlayerProjectile {
public:
    virtual ~PlayerProjectile() = default;

    // The projectile entered a trigger volume of `enemy`: it hits it, if it still may.
    virtual void HitEnemy(Enemy& enemy) = 0;
};

} // namespace floorbound
