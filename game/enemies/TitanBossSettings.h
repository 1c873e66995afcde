#pragma once

#include "engine/content/FieldRules.h"

namespace floorbound {

// The game-wide tuning of the titan boss (the enemy settings' `titanBossSettings`).
struct TitanBossSettings {
    // Base health of every titan, used instead of its own; scaled to the level at initialisation.
    int health = 1000;

    template <class Visitor> void Fields(Visitor& visit) { visit("health", health, AtLeast(1)); }
};

} // namespace floorbound
