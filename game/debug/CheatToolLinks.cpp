/*
 * Lets content wipe the save game, shift the clock and change the score through operations
 * registered by name. Each method finds the game controller or scene service it needs when called
 * and does nothing if that is absent. Wiping the save is the one sequence whose steps depend on
 * their order: empty the store, commit it, block further saving, then reload the scene.
 */
#include "game/debug/CheatToolLinks.h"

#include "engine/content/ComponentOperations.h"
#include "engine/core/DevLog.h"
#include "engine/scene/ApplicationControl.h"
#include "engine/scene/Scene.h"
#include "engine/services/PreferencesStore.h"
#include "engine/services/TimeSource.h"
#include "game/core/GameController.h"
#include "game/ui/ClickUIController.h"

#include <chrono>
#include <exception>

namespace floorbound {

namespace {
constexpr std::chrono::seconds oneDay{86400};
} // namespace

void CheatToolLinks::RegisterOperations() {
    RegisterOperation<CheatToolLinks>("ResetSavegame", &CheatToolLinks::ResetSavegame);
    RegisterOperation<CheatToolLinks>("ResetTime", &CheatToolLinks::ResetTime);
    RegisterOperation<CheatToolLinks>("AddDay", &CheatToolLinks::AddDay);
    RegisterOperation<CheatToolLinks>("RemoveDay", &CheatToolLinks::RemoveDay);
    RegisterOperation<CheatToolLinks>("SetScore", &CheatToolLinks::SetScore);
    RegisterOperation<CheatToolLinks>("AddScore", &CheatToolLinks::AddScore);
}

void CheatToolLinks::Start() {
    if (GameController* game = BaseGameController::gameController.Get()) {
        // Listed for restarts first, then initialised right away with the controller at hand. With
        // no game controller neither happens.
        game->AddRestartListener(*this);
        Initialize(*game);
    }
}

void CheatToolLinks::ResetSavegame() {
    GameController* game = BaseGameController::gameController.Get();
    if (!game) {
        return;
    }
    try {
        // The game's own wiping hook first; it wipes nothing by itself, so the store is emptied here.
        game->DestroySaveGame();
        game->DeleteSaveGame();
        game->saveGame->Save();
        if (PreferencesStore* store = GetScene().Services().preferences) {
            const ServiceResult committed = store->Save();
            // A failed commit is logged and does not stop the reset: saving is still blocked and
            // the scene still reloaded. An exception, by contrast, skips whatever steps remain.
            if (!committed) {
                DevLog::LogWarning("Error while deleting save game, continuing, error:" + committed.Error());
            }
        }
        // Components still hold the old records; they must not save them over the empty store.
        game->blockSaveData = true;
        if (ApplicationControl* application = GetScene().Services().application) {
            application->ReloadScene();
        }
    } catch (const std::exception& error) {
        DevLog::LogWarning(std::string("Error while deleting save game, continuing, error:") + error.what());
    }
}

void CheatToolLinks::ResetTime() {
    if (TimeSource* timeSource = GetScene().Services().timeSource) {
        // An empty duration is zero, which drops all the days added or removed so far.
        timeSource->SetTimeOffset({});
    }
}

void CheatToolLinks::AddDay() {
    if (TimeSource* timeSource = GetScene().Services().timeSource) {
        // Works from the current offset, so calls add up: two from zero give -172800 seconds, and
        // one RemoveDay then brings it back to -86400.
        timeSource->SetTimeOffset(timeSource->TimeOffset() - oneDay);
    }
}

void CheatToolLinks::RemoveDay() {
    if (TimeSource* timeSource = GetScene().Services().timeSource) {
        timeSource->SetTimeOffset(timeSource->TimeOffset() + oneDay);
    }
}

void CheatToolLinks::SetScore(int value) {
    GameController* game = BaseGameController::gameController.Get();
    // The cast gives null when the interface controller is of another type or not set, and the
    // call then has no effect.
    if (auto* score = game ? dynamic_cast<ClickUIController*>(game->uiController.Get()) : nullptr) {
        score->SetScore(value);
    }
}

void CheatToolLinks::AddScore(int value) {
    if (GameController* game = BaseGameController::gameController.Get()) {
        // Goes through the game controller, unlike SetScore, so it does not depend on the kind of
        // interface in use.
        game->AddScore(value);
    }
}

} // namespace floorbound
