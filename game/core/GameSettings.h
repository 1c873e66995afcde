#pragma once

#include "engine/content/ContentReferences.h"
#include "engine/scene/Component.h"
#include "game/analytics/AmplitudeSettings.h"
#include "game/analytics/AnalyticsSettings.h"
#include "game/combat/PlayerInstanceSettings.h"
#include "game/economy/HealthPackSettings.h"
#include "game/economy/InternalUpgradeSettings.h"
#include "game/economy/PermanentUpgradeSettings.h"
#include "game/enemies/EnemySettings.h"
#include "game/upgrades/UpgradeGameSettings.h"

namespace floorbound {

// The game's settings holder: references to the settings records of the subsystems (analytics, enemies,
// enemy scaling, the character, health packs, permanent and in-run upgrades), added here as each
// record type joins the game.
class GameSettings : public Component {
public:
    SettingsRef<InternalUpgradeSettings> internalUpgradeSettings;
    SettingsRef<PlayerInstanceSettings> playerSettings;
    SettingsRef<PermanentUpgradeSettings> permanentUpgradeSettings;
    SettingsRef<EnemySettings> enemySettings;
    SettingsRef<HealthPackSettings> healthPackSettings;
    SettingsRef<UpgradeGameSettings> upgradeGameSettings;
    SettingsRef<AnalyticsSettings> analytics;
    SettingsRef<AmplitudeSettings> amplitude;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("internalUpgradeSettings", internalUpgradeSettings);
        visit("playerSettings", playerSettings);
        visit("permanentUpgradeSettings", permanentUpgradeSettings);
        visit("enemySettings", enemySettings);
        visit("healthPackSettings", healthPackSettings);
        visit("upgradeGameSettings", upgradeGameSettings);
        visit("analytics", analytics);
        visit("amplitude", amplitude);
    }
};

} // namespace floorbound
