#pragma once

#include "engine/content/FieldRules.h"
#include "engine/core/Fields.h"
#include "engine/math/Curve.h"
#include "game/economy/PermanentUpgradeType.h"
#include "game/numbers/BigValue.h"

#include <array>
#include <cstdint>
#include <vector>

namespace floorbound {

// Whether a kind's value is a plain amount or a percentage.
enum class PermanentUpgradeCalculationType { Increase = 0, Percentage = 1 };

constexpr auto EnumEntries(PermanentUpgradeCalculationType) {
    return std::array{
        EnumEntry<PermanentUpgradeCalculationType>{PermanentUpgradeCalculationType::Increase, "Increase"},
        EnumEntry<PermanentUpgradeCalculationType>{PermanentUpgradeCalculationType::Percentage,
                                                   "Percentage"}};
}

// The value formula of one kind: linear in the level, starting at level 1.
struct PermanentUpgradeSetting {
    PermanentUpgradeType upgradeType = PermanentUpgradeType::Health;
    PermanentUpgradeCalculationType calculationType = PermanentUpgradeCalculationType::Increase;
    std::int32_t baseValue = 1;
    std::int32_t increaseValue = 1;
    std::int32_t basePercentage = 100;
    std::int32_t increasePercentage = 5;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("upgradeType", upgradeType);
        visit("calculationType", calculationType);
        visit("baseValue", baseValue);
        visit("increaseValue", increaseValue);
        visit("basePercentage", basePercentage);
        visit("increasePercentage", increasePercentage);
    }

    // The value the kind gives at `atLevel` (1 is the first level).
    int GetCurrentValue(int atLevel) const;
    // What one more level adds, shown to the player after a purchase.
    int GetIncrease() const;
    // Logs the value at `level`, for tuning.
    void Test(int level) const;
};

// The price of permanent upgrades, the value formula of each kind and the timing of the roulette that
// reveals the bought kind.
struct PermanentUpgradeSettings {
    BigValue baseUpgradeCost = 100;
    BigValue upgradeCostIncrement = 50;
    std::vector<PermanentUpgradeSetting> upgradeSettings;
    // Seconds between two tiles at full speed and at the slowest.
    float minDelay = 0.05f;
    float maxDelay = 0.4f;
    std::int32_t cyclesBeforeSlowdown = 2;
    // At least 1, so that the roulette reaches the drawn tile.
    std::int32_t slowDownCycles = 1;
    // Read from 1 (start of the slowdown) to 0 (the stop); 0 is the fastest, 1 the slowest.
    Curve slowdownCurve;
    float counterAnimationTime = 0.5f;

    template <class Visitor> void Fields(Visitor& visit) {
        // A price below zero would pay the player for every purchase.
        visit("baseUpgradeCost", baseUpgradeCost, AtLeast(0));
        visit("upgradeCostIncrement", upgradeCostIncrement, AtLeast(0));
        visit("upgradeSettings", upgradeSettings);
        visit("minDelay", minDelay, AtLeast(0));
        visit("maxDelay", maxDelay, AtLeast(0));
        visit("cyclesBeforeSlowdown", cyclesBeforeSlowdown, AtLeast(0));
        visit("slowDownCycles", slowDownCycles, AtLeast(1));
        visit("slowdownCurve", slowdownCurve);
        visit("counterAnimationTime", counterAnimationTime, AtLeast(0));
    }
    template <class Check> void CheckFields(Check& check) const {
        check.Ordered("minDelay", minDelay, "maxDelay", maxDelay);
    }

    // The price of the purchase after `amountUpgraded` earlier ones.
    BigValue GetCurrentUpgradeCost(int amountUpgraded) const;
    // The first entry for `type`; a kind without one is a content error, logged, and gets the default
    // formula (value 1 at every level of an Increase entry).
    PermanentUpgradeSetting GetSettings(PermanentUpgradeType type) const;
};

} // namespace floorbound
