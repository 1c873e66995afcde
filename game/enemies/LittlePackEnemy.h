#pragma once

#include "game/enemies/Enemy.h"

namespace floorbound {

class PackEnemy;

// A pack leader's follower: a small enemy that attacks only once its appearance has played out, and
// tells its leader when it dies so that the leader may call another.
class LittlePackEnemy : public Enemy {
public:
    // Run-time state.
    Ref<PackEnemy> myPackLeader;
    // Set by StartMoving, at the end of the appearance.
    bool canMove = false;

    // Called by the follower's appearance animation when it ends: from now on it may attack.
    void StartMoving();
    void HandleAttack() override;
    // The base death, then the report to the leader, if the leader still exists.
    void Die(SceneObject* fromObject, const Projectile* projectile, bool fromExplosion) override;
    using Enemy::Die;
    std::string StateName() const override;

protected:
    // Its walk parameter is the trigger that ends the appearance, fired once: state changes set only
    // the attack bool.
    void SetStateParameters(EnemyState newState) override;
};

} // namespace floorbound
