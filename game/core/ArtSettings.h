#pragma once

#include "engine/content/ContentReferences.h"
#include "engine/scene/Component.h"
#include "game/combat/PlayerOptions.h"
#include "game/combat/ProjectileSettings.h"
#include "game/economy/RewardArtSettings.h"
#include "game/enemies/EnemyArtSettings.h"
#include "game/enemies/HealthBarSettings.h"
#include "game/enemies/RagdollSettings.h"

namespace floorbound {

// Presentation settings. The records of camera shakes, enemy art, health bars, the character, projectiles,
// ragdolls and rewards are added here as each record type joins the game.
class ArtSettings : public Component {
public:
    // Currency amounts whose power-of-ten exponent is below this are shown with all their digits.
    int currencyTruncateLimit = 0;
    // Effect numbers of the character's and the enemies' projectiles.
    ProjectileSettings projectileSettings;
    SettingsRef<PlayerOptions> PlayerSettings;
    SettingsRef<EnemyArtSettings> enemySettings;
    // The width rules of the health bars.
    HealthBarSettings healthBarSettings;
    // How dead bodies and thrown props fly and when they go.
    RagdollSettings ragdollSettings;
    // The coin and health-pack drop factories.
    RewardArtSettings rewards;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("currencyTruncateLimit", currencyTruncateLimit);
        visit("projectileSettings", projectileSettings);
        visit("PlayerSettings", PlayerSettings);
        visit("enemySettings", enemySettings);
        visit("healthBarSettings", healthBarSettings);
        visit("ragdollSettings", ragdollSettings);
        visit("rewards", rewards);
    }
};

} // namespace floorbound
