#pragma once

#include "engine/content/ContentReferences.h"
#include "engine/core/Ref.h"
#include "game/effects/ParticleController.h"
#include "game/enemies/RagdollSettings.h"

#include <optional>

namespace floorbound {

class BossHealthBar;
class CombatText;
struct EnemyArtSettings;
class EnemyHealthBarController;
struct EnemySettings;
struct InternalUpgradeSettings;

// What every enemy of a room is handed by the level that initialises it, besides the level itself: the
// game-wide enemy tuning and art, and the parts of the interface that float over the arena. Each may be
// missing; the enemy then does without it.
struct EnemySurroundings {
    SettingsRef<EnemySettings> settings;
    // The growth of enemy health and damage with the level.
    SettingsRef<InternalUpgradeSettings> scaling;
    SettingsRef<EnemyArtSettings> art;
    // How thrown props and ragdolls fly; none without art settings, and then they go with the enemy.
    std::optional<RagdollSettings> ragdollSettings;
    Ref<CombatText> combatText;
    Ref<EnemyHealthBarController> healthBars;
    // The boss level's large bar, which a boss sets up with its total health.
    Ref<BossHealthBar> bossHealthBar;
    // Plays the enemies' effect hooks.
    Ref<ParticleController> particleController;
};

} // namespace floorbound
