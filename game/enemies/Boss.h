#pragma once

#include "game/enemies/Enemy.h"

#include <string>

namespace floorbound {

// The common base of bosses: an enemy that area kills and chain explosions leave alone and that
// reports its total health to the boss level's large bar. While a boss lives the state dump shows it
// as "boss" (null otherwise, written by the boss bar).
class Boss : public Enemy {
public:
    // The total health the boss bar starts from; -1 for a boss that has none of its own.
    virtual int GetBossHealth() const { return -1; }
    bool isBoss() const override { return true; }

    void Awake() override;

protected:
    // Shows the boss bar full at GetBossHealth(), when the room has one.
    void SetupBossHealthBar();
    // What the dump's "boss" names the boss and its moment ("titan", "chasing").
    virtual std::string BossKind() const = 0;
    virtual std::string BossState() const = 0;
};

} // namespace floorbound
