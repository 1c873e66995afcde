#pragma once

#include <chrono>

namespace floorbound {

class Random;

// The occasional rescue from a lethal blow: a blow within the damage band, at least `survivalCooldown`
// seconds after the last rescue, leaves the character with a little health instead of killing it.
// All four bands are percentages of the maximum health.
struct BarelySurviveSettings {
    float minDamage = 0;
    float maxDamage = 0;
    float minSurvivalHealth = 0;
    float maxSurvivalHealth = 0;
    int survivalCooldown = 150;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("minDamage", minDamage);
        visit("maxDamage", maxDamage);
        visit("minSurvivalHealth", minSurvivalHealth);
        visit("maxSurvivalHealth", maxSurvivalHealth);
        visit("survivalCooldown", survivalCooldown);
    }
    template <class Check> void CheckFields(Check& check) const {
        check.Ordered("minDamage", minDamage, "maxDamage", maxDamage);
        check.Ordered("minSurvivalHealth", minSurvivalHealth, "maxSurvivalHealth", maxSurvivalHealth);
    }

    using TimePoint = std::chrono::system_clock::time_point;

    // The health left after `damage`. A blow that would leave none is survived when it falls in the
    // band and the cooldown since `lastSurvivalTime` has passed at `now`; a rescue sets
    // `lastSurvivalTime` to `now` and never leaves more health than before the blow.
    int CalculateDamage(int damage, int health, int maxHealth, TimePoint& lastSurvivalTime, TimePoint now,
                        Random& random) const;
};

} // namespace floorbound
