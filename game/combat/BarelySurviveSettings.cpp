#include "game/combat/BarelySurviveSettings.h"

#include "engine/math/Random.h"

#include <algorithm>

namespace floorbound {

int BarelySurviveSettings::CalculateDamage(int damage, int health, int maxHealth, TimePoint& lastSurvivalTime,
                                           TimePoint now, Random& random) const {
    // A blow equal to the health left is lethal.
    if (damage < health) {
        return health - damage;
    }
    const float fraction = maxHealth != 0 ? static_cast<float>(damage) / static_cast<float>(maxHealth) : 0;
    const bool inBand = fraction >= minDamage / 100.0f && fraction <= maxDamage / 100.0f;
    // The cooldown is added to the earlier time rather than subtracted from now, so that the smallest
    // representable date (a reset timer) does not overflow.
    if (!inBand || lastSurvivalTime + std::chrono::seconds(survivalCooldown) > now) {
        return 0;
    }
    lastSurvivalTime = now;
    const float healthPercent =
        maxHealth != 0 ? static_cast<float>(health) / static_cast<float>(maxHealth) * 100 : 0;
    const float survived =
        random.Range(std::min(minSurvivalHealth, healthPercent), std::min(maxSurvivalHealth, healthPercent));
    return static_cast<int>(survived / 100.0f * static_cast<float>(maxHealth));
}

} // namespace floorbound
