/*
 * Answers trigger queries by a linear search: level and trigger must match within one entry, so an
 * empty list never offers an upgrade.
 */
#include "game/upgrades/UpgradeTriggerSettings.h"

namespace floorbound {

bool UpgradeTriggerSettings::CheckUpdateTrigger(int level, bool isLevelStart) const {
    const ShowTrigger wanted = isLevelStart ? ShowTrigger::LevelStart : ShowTrigger::LevelComplete;
    for (const UpgradeTriggerSetting& setting : upgradeTriggerSettings) {
        if (setting.level == level && setting.showTrigger == wanted) {
            return true;
        }
    }
    return false;
}

} // namespace floorbound
