#pragma once

#include "engine/core/Fields.h"

#include <array>
#include <cstdint>
#include <vector>

namespace floorbound {

// When an upgrade offer is shown: as the level starts, or once it is cleared.
enum class ShowTrigger { LevelStart = 0, LevelComplete = 1 };

constexpr auto EnumEntries(ShowTrigger) {
    return std::array{EnumEntry<ShowTrigger>{ShowTrigger::LevelStart, "LevelStart"},
                      EnumEntry<ShowTrigger>{ShowTrigger::LevelComplete, "LevelComplete"}};
}

struct UpgradeTriggerSetting {
    std::int32_t level = 0;
    ShowTrigger showTrigger = ShowTrigger::LevelComplete;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("level", level);
        visit("showTrigger", showTrigger);
    }
};

// The levels after which (or at whose start) an upgrade is offered.
struct UpgradeTriggerSettings {
    std::vector<UpgradeTriggerSetting> upgradeTriggerSettings;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("upgradeTriggerSettings", upgradeTriggerSettings);
    }

    // Whether some entry names `level` with the trigger asked for (LevelStart or LevelComplete).
    bool CheckUpdateTrigger(int level, bool isLevelStart) const;
    bool ShouldTriggerOnLevelStart(int level) const { return CheckUpdateTrigger(level, true); }
    bool ShouldTriggerOnLevelClear(int level) const { return CheckUpdateTrigger(level, false); }
};

} // namespace floorbound
