#pragma once

#include "engine/content/FieldRules.h"
#include "game/combat/BarelySurviveSettings.h"

namespace floorbound {

// The character's tuning in the game settings.
struct PlayerInstanceSettings {
    BarelySurviveSettings barelySurviveSettings;
    // Fraction of the maximum health healed on every enemy death (0.05 is 5 %), before upgrades.
    float lifestealBase = 0;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("barelySurviveSettings", barelySurviveSettings);
        visit("lifestealBase", lifestealBase, AtLeast(0));
    }
};

} // namespace floorbound
