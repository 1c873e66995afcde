#pragma once

#include "engine/content/ContentReferences.h"
#include "game/enemies/Enemy.h"

#include <cstdint>

namespace floorbound {

class LittlePackEnemy;

// A pack leader: it walks from one random spot to the next, and each time it arrives (or is hit often
// enough on the way) it stops and calls up small followers, never more than maxSpawn alive at once.
class PackEnemy : public Enemy {
public:
    // Authored.
    // Most followers of this leader alive at once, and followers called per stop.
    std::int32_t maxSpawn = 5;
    std::int32_t spawnCount = 2;
    // Seconds after each call, and the distance from the leader at which a follower appears.
    float intervalBetweenSpawn = 0.5f;
    float distanceFromSpawner = 0.5f;
    TemplateRef littlePackTemplate;

    template <class Visitor> void Fields(Visitor& visit) {
        Enemy::Fields(visit);
        visit("maxSpawn", maxSpawn, AtLeast(0));
        visit("spawnCount", spawnCount, AtLeast(0));
        visit("intervalBetweenSpawn", intervalBetweenSpawn, AtLeast(0.0f));
        visit("distanceFromSpawner", distanceFromSpawner);
        visit("littlePackTemplate", littlePackTemplate);
    }

    // Run-time state.
    // Followers of this leader now alive.
    std::int32_t littleEnemyCount = 0;
    // Set when the leader has arrived (or was hit) and must pick a new destination.
    bool needNewDestination = false;
    // Cleared at the first call: only the very first idle is a single frame.
    bool firstInit = true;

    void OnInitialize() override;
    // Each frame: arriving at the destination while walking calls up followers.
    void HandleAttack() override;
    Routine DoIdle() override;
    Routine DoWalking() override;
    // Calls up to spawnCount followers, then idles.
    Routine DoAttacking() override;
    // Being hit often enough while walking interrupts the walk with a call for followers.
    void OnReachMaxHitTolerance() override;
    std::string StateName() const override;
    // A follower of this leader died.
    void ReportLittlePackDied();

protected:
    // The walk bool is true only while walking, and a change only halts the agent where it is.
    void SetStateParameters(EnemyState newState) override;
    void HaltForStateChange() override;

private:
    // Makes one follower beside the leader and hands it to the level; null when the template cannot make
    // one.
    LittlePackEnemy* CallFollower();
};

} // namespace floorbound
