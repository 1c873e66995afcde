#pragma once

#include "game/upgrades/UpgradeSetting.h"
#include "game/upgrades/UpgradeTriggerSettings.h"

#include <vector>

namespace floorbound {

// The in-run upgrades: the levels that trigger an offer in the tutorial and in a normal run, and the
// whole pool in authored order. The settings record named "upgrades" in content.
struct UpgradeSettings {
    // By tutorial level.
    UpgradeTriggerSettings tutorialTriggerSettings;
    // By level of a normal run.
    UpgradeTriggerSettings upgradeTriggerSettings;
    std::vector<UpgradeSetting> upgrades;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("tutorialTriggerSettings", tutorialTriggerSettings);
        visit("upgradeTriggerSettings", upgradeTriggerSettings);
        visit("upgrades", upgrades);
    }

    std::vector<UpgradeSetting>& Upgrades() { return upgrades; }
    // Authoring aids: appends an empty upgrade; logs "Mod:<id> level:<level>" for every modifier of
    // every upgrade.
    void CustomAddFunction() { upgrades.emplace_back(); }
    void PrintModifiers();
};

} // namespace floorbound
