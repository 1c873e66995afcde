#pragma once

#include "engine/core/Fields.h"
#include "game/numbers/MilestoneConfiguration.h"

#include <array>
#include <vector>

namespace floorbound {

// The enemy-scaling curves; the value is the curve's position in the settings.
enum class InternalUpgradeID { EnemyHP = 0, EnemyDamage = 1, EnemySpawnRate = 2 };
constexpr auto EnumEntries(InternalUpgradeID) {
    return std::array{EnumEntry<InternalUpgradeID>{InternalUpgradeID::EnemyHP, "EnemyHP"},
                      EnumEntry<InternalUpgradeID>{InternalUpgradeID::EnemyDamage, "EnemyDamage"},
                      EnumEntry<InternalUpgradeID>{InternalUpgradeID::EnemySpawnRate, "EnemySpawnRate"}};
}

// How enemies grow with the level number: one curve per InternalUpgradeID, at the position of the id's
// value, each labelled with the id's name.
struct InternalUpgradeSettings {
    std::vector<MilestoneConfiguration> internalMilestoneUpgrades;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("internalMilestoneUpgrades", internalMilestoneUpgrades);
    }

    // The curve at the id's position; its label plays no part. A missing position is logged as an
    // error and gives a curve that is 1 at every level, so enemies are simply not scaled by it.
    const MilestoneConfiguration& GetUpgrade(InternalUpgradeID id) const;
};

} // namespace floorbound
