#pragma once

#include "engine/math/Curve.h"
#include "game/enemies/SplitterBossSettings.h"
#include "game/enemies/TitanBossSettings.h"

namespace floorbound {

// Game-wide enemy tuning (the game settings' `enemySettings`).
struct EnemySettings {
    // Seconds after a room is built before its enemies may change state.
    float startupDelay = 0.5f;
    // Knockback velocity factor, and the knockback's duration in seconds at weight 100.
    float baseKockBack = 15;
    float baseKockBackDuration = 0.5f;
    // The knockback's speed over its duration (time 0..1).
    Curve kockbackCurve = Curve::Constant(1);
    // Surviving hits after which an enemy's hit-tolerance hook runs.
    int maxHitTolerance = 2;
    // Chance (0..1) that a dying enemy throws off its props.
    float propDropChance = 1;
    TitanBossSettings titanBossSettings;
    SplitterBossSettings splitterBossSettings;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("startupDelay", startupDelay);
        visit("baseKockBack", baseKockBack);
        visit("baseKockBackDuration", baseKockBackDuration);
        visit("kockbackCurve", kockbackCurve);
        visit("maxHitTolerance", maxHitTolerance);
        visit("propDropChance", propDropChance);
        visit("titanBossSettings", titanBossSettings);
        visit("splitterBossSettings", splitterBossSettings);
    }
};

} // namespace floorbound
