#pragma once

#include "game/levels/UpgradeTriggerSettings.h"

namespace floorbound {

// The in-run upgrade offers: the levels that trigger them in the tutorial and in a normal run. The
// settings record named "upgrades" in content; the upgrade definitions join it with the upgrades.
struct UpgradeSettings {
    // By tutorial level.
    UpgradeTriggerSettings tutorialTriggerSettings;
    // By level of a normal run.
    UpgradeTriggerSettings upgradeTriggerSettings;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("tutorialTriggerSettings", tutorialTriggerSettings);
        visit("upgradeTriggerSettings", upgradeTriggerSettings);
    }
};

} // namespace floorbound
