/*
 * Logs the modifiers of the whole upgrade pool in pool order, one line each; an upgrade without
 * modifiers adds no line.
 */
#include "game/upgrades/UpgradeSettings.h"

#include "engine/core/DevLog.h"

#include <string>

namespace floorbound {

void UpgradeSettings::PrintModifiers() {
    for (UpgradeSetting& upgrade : upgrades) {
        for (const Modifier* modifier : upgrade.GetModifiers()) {
            DevLog::Log("Mod:" + std::string(modifier->ModifierId()) +
                        " level:" + std::to_string(modifier->Level()));
        }
    }
}

} // namespace floorbound
