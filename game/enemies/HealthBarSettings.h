#pragma once

#include "game/enemies/BaseHealthBarSettings.h"

namespace floorbound {

// The width rules of the health bars. Enemy bars take their size from their enemy instead, so only the
// player's rule is used.
struct HealthBarSettings {
    BaseHealthBarSettings enemyHealthBar;
    BaseHealthBarSettings playerHealthBar;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("enemyHealthBar", enemyHealthBar);
        visit("playerHealthBar", playerHealthBar);
    }
};

} // namespace floorbound
