#pragma once

namespace floorbound {

class Random;

// The gameplay numbers of health packs (the game settings' `healthPackSettings`); all authored.
struct HealthPackSettings {
    // Fraction of the character's maximum health one pack heals (0.25 heals a quarter).
    float healPercentage = 0;
    // 0..1: the chance a dying enemy drops a pack, unless the enemy brings its own rate.
    float healthPackDropChance = 0;
    // Seconds a new pack flies freely before it stops and starts homing.
    float healthPackFlyDelay = 0;
    // Units per second while homing.
    float healthPackFlySpeed = 0;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("healPercentage", healPercentage);
        visit("healthPackDropChance", healthPackDropChance);
        visit("healthPackFlyDelay", healthPackFlyDelay);
        visit("healthPackFlySpeed", healthPackFlySpeed);
    }

    // A uniform draw in [0, 1] at most the drop chance.
    bool CanDropHealthPack(Random& random) const;
};

} // namespace floorbound
