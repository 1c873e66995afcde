#pragma once

#include "engine/content/ContentReferences.h"
#include "engine/scene/Component.h"
#include "game/economy/InternalUpgradeSettings.h"

namespace floorbound {

// The game's settings holder: references to the settings records of the subsystems (analytics, enemies,
// enemy scaling, the character, health packs, permanent and in-run upgrades), added here as each
// record type joins the game.
class GameSettings : public Component {
public:
    SettingsRef<InternalUpgradeSettings> internalUpgradeSettings;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("internalUpgradeSettings", internalUpgradeSettings);
    }
};

} // namespace floorbound
