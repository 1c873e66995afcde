/*
 * Computes upgrade values and prices as straight lines, a base plus a fixed increment per step. A
 * caller picks the entry of a kind with GetSettings and asks it for the value at a level, while
 * the price depends on the number of purchases alone, not on the kind.
 */
#include "game/economy/PermanentUpgradeSettings.h"

#include "engine/core/DevLog.h"

#include <algorithm>
#include <string>

namespace floorbound {

int PermanentUpgradeSetting::GetCurrentValue(int atLevel) const {
    // Wrapping 32-bit arithmetic, as the stored values are 32-bit: computed unsigned so that an
    // absurd authored number cannot overflow into undefined behaviour.
    const auto linear = [atLevel](std::int32_t base, std::int32_t increase) {
        // Level 1 is zero steps and gives the base itself. With base 100 and increase 5, level 4
        // gives 100 + 5 × 3 = 115.
        const std::uint32_t steps = static_cast<std::uint32_t>(atLevel) - 1u;
        return static_cast<int>(static_cast<std::uint32_t>(base) +
                                static_cast<std::uint32_t>(increase) * steps);
    };
    if (calculationType == PermanentUpgradeCalculationType::Percentage) {
        return linear(basePercentage, increasePercentage);
    }
    return linear(baseValue, increaseValue);
}

int PermanentUpgradeSetting::GetIncrease() const {
    // Has to pick the same field as GetCurrentValue, or the increase shown would differ from the
    // real change in value.
    return calculationType == PermanentUpgradeCalculationType::Percentage ? increasePercentage
                                                                          : increaseValue;
}

void PermanentUpgradeSetting::Test(int level) const {
    DevLog::Log("Test Upgrade Value: " + std::to_string(GetCurrentValue(level)));
}

BigValue PermanentUpgradeSettings::GetCurrentUpgradeCost(int amountUpgraded) const {
    // With the default 100 and 50, the first purchase costs 100 and the one after three earlier
    // purchases costs 250.
    return baseUpgradeCost + upgradeCostIncrement * BigValue(amountUpgraded);
}

PermanentUpgradeSetting PermanentUpgradeSettings::GetSettings(PermanentUpgradeType type) const {
    const auto found =
        std::find_if(upgradeSettings.begin(), upgradeSettings.end(),
                     [type](const PermanentUpgradeSetting& entry) { return entry.upgradeType == type; });
    if (found == upgradeSettings.end()) {
        DevLog::LogError("permanentUpgradeSettings.upgradeSettings has no entry for {0}", EnumName(type));
        PermanentUpgradeSetting fallback;
        fallback.upgradeType = type;
        // The default increase of 1 would make the value equal to the level; zero holds it at the
        // base of 1.
        fallback.increaseValue = 0;
        return fallback;
    }
    return *found;
}

} // namespace floorbound
