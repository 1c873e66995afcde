/*
 * Applies cheats to the running game, which each operation looks up afresh through the global game
 * controller. RegisterOperations binds the methods to the names that content calls them by. Most
 * operations act at once and check first that the controllers they need exist. God mode instead
 * sets a flag that Update acts on every frame.
 */
#include "game/debug/CheatActions.h"

#include "engine/content/ComponentOperations.h"
#include "engine/core/DevLog.h"
#include "engine/scene/Scene.h"
#include "game/combat/PlayerInstance.h"
#include "game/combat/ProjectileController.h"
#include "game/core/GameController.h"
#include "game/debug/DebugOperations.h"
#include "game/economy/PermanentUpgradeType.h"
#include "game/tutorial/TutorialControllerState.h"

#include <algorithm>

namespace floorbound {

namespace {
// Longer than any frame: the character's hit cooldown never runs out while god mode is on.
constexpr float godModeCooldown = 1.0f;
} // namespace

void CheatActions::RegisterOperations() {
    RegisterOperation<CheatActions>("AddCoins", &CheatActions::AddCoins);
    RegisterOperation<CheatActions>("AddPermanentUpgradeLevels", &CheatActions::AddPermanentUpgradeLevels);
    RegisterOperation<CheatActions>("AddModifier", &CheatActions::AddModifier);
    RegisterOperation<CheatActions>("KillAllEnemies", &CheatActions::KillAllEnemies);
    RegisterOperation<CheatActions>("GoToFloor", &CheatActions::GoToFloor);
    RegisterOperation<CheatActions>("ResetTutorial", &CheatActions::ResetTutorial);
    RegisterOperation<CheatActions>("GodModeOn", &CheatActions::GodModeOn);
    RegisterOperation<CheatActions>("GodModeOff", &CheatActions::GodModeOff);
}

// Null when there is no game controller, so callers must test the result before using it.
GameController* CheatActions::Game() const {
    return BaseGameController::gameController.Get();
}

void CheatActions::AddCoins() {
    GameController* game = Game();
    if (!game || !game->currencies) {
        DevLog::LogWarning("CheatActions: no purse to add coins to");
        return;
    }
    game->currencies->AddSoftCurrency(BigValue(static_cast<double>(coins)));
}

// Levels are added one call at a time for every entry of the enum: with permanentUpgradeLevels at
// 3, each kind gets three AddLevel calls. Zero or a negative amount adds nothing.
void CheatActions::AddPermanentUpgradeLevels() {
    GameController* game = Game();
    if (!game || !game->permanentUpgradeController) {
        DevLog::LogWarning("CheatActions: no permanent upgrades to raise");
        return;
    }
    for (const auto& entry : EnumEntries(PermanentUpgradeType{})) {
        for (int level = 0; level < permanentUpgradeLevels; ++level) {
            game->permanentUpgradeController->AddLevel(entry.value);
        }
    }
}

void CheatActions::AddModifier() {
    GameController* game = Game();
    if (!game || !game->projectileController) {
        DevLog::LogWarning("CheatActions: no weapon to add modifiers to");
        return;
    }
    if (!game->projectileController->AddModifierById(modifierId)) {
        DevLog::LogError("CheatActions: modifierId names \"{0}\", which is no modifier", modifierId);
    }
}

void CheatActions::KillAllEnemies() {
    if (GameController* game = Game()) {
        // The qualifier is needed: inside the class the plain name finds this method, which takes
        // no argument, and hides the free function.
        floorbound::KillAllEnemies(*game);
    }
}

// With floor at 10, currentLevel becomes 9 and going through the gateway makes it 10. The level
// must be set before EnterLevelEnd, and the enemies are killed before the character is sent to the
// exit.
void CheatActions::GoToFloor() {
    GameController* game = Game();
    // A run has a character in its room.
    if (!game || !game->levelController || !game->levelController->character) {
        DevLog::LogWarning("CheatActions: floors are reached in a run");
        return;
    }
    // Leaving the room counts one floor up.
    game->levelController->currentLevel = std::max(1, floor - 1);
    floorbound::KillAllEnemies(*game);
    floorbound::EnterLevelEnd(*game);
}

void CheatActions::ResetTutorial() {
    GameController* game = Game();
    if (!game || !game->tutorialController) {
        DevLog::LogWarning("CheatActions: no tutorial to reset");
        return;
    }
    game->tutorialController->SetFTUETutorial(TutorialState::NotStarted);
}

void CheatActions::GodModeOn() {
    godMode = true;
}

// Does not clear the cooldown Update last set, so the character keeps whatever is left of it.
void CheatActions::GodModeOff() {
    godMode = false;
}

void CheatActions::Update() {
    if (!godMode) {
        return;
    }
    GameController* game = Game();
    // Looked up each frame, since there may be no game, player controller or character at the
    // moment; the flag stays on and takes effect once a character exists.
    PlayerInstance* character = game && game->playerController ? game->playerController->Player() : nullptr;
    if (character) {
        // Taking the larger value leaves a longer cooldown alone: 0.2 is raised to 1, while 2.5
        // stays 2.5.
        character->currentHitCooldown = std::max(character->currentHitCooldown, godModeCooldown);
    }
}

} // namespace floorbound
