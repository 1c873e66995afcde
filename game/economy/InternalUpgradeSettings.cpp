/*
 * Finds a scaling curve by the numeric value of its id, with a shared neutral curve for positions
 * the list does not reach.
 */
#include "game/economy/InternalUpgradeSettings.h"

#include "engine/core/DevLog.h"

namespace floorbound {

namespace {

const MilestoneConfiguration& Unscaled() {
    // Built on first use and then kept, since callers hold references to it.
    static const MilestoneConfiguration unscaled = [] {
        MilestoneConfiguration curve;
        curve.baseValue = 1;
        return curve;
    }();
    return unscaled;
}

} // namespace

const MilestoneConfiguration& InternalUpgradeSettings::GetUpgrade(InternalUpgradeID id) const {
    const auto position = static_cast<std::size_t>(id);
    // With two curves stored, EnemySpawnRate is position 2, fails 2 < 2 and gets the neutral
    // curve.
    if (position < internalMilestoneUpgrades.size()) {
        return internalMilestoneUpgrades[position];
    }
    DevLog::LogError("InternalUpgradeSettings: internalMilestoneUpgrades has no curve at position {0} "
                     "for {1}; enemies are not scaled by it",
                     static_cast<int>(position), EnumName(id));
    return Unscaled();
}

} // namespace floorbound
