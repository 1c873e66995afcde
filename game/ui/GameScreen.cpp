/*
 * Works out which screen is showing and writes it, with the purse and the best floor, into the
 * state dump. CurrentScreen is a chain of checks in which the first match wins, so their order
 * decides what is reported when several screens are open. GameScreenDump adds its listener in
 * Awake and evaluates everything afresh for each dump.
 */
#include "game/ui/GameScreen.h"

#include "engine/scene/Scene.h"
#include "game/behaviours/GameContext.h"
#include "game/run/LevelCharacter.h"
#include "game/ui/ClickUIController.h"
#include "game/ui/GameOverUIController.h"
#include "game/ui/InGameUI.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MainMenuUI.h"
#include "game/ui/PauseMenuUIController.h"
#include "game/ui/UIController.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace floorbound {

namespace {

// An element whose own state says open does not count while its object is inactive in the
// hierarchy.
bool IsOpen(const Ref<MainMenuUI>& element) {
    return element && element->IsOpen() && element->Object().ActiveInHierarchy();
}

} // namespace

std::string_view CurrentScreen(const UIController* interface, const LevelController* levels) {
    const InGameUI* inGame = interface ? interface->inGameUI.Get() : nullptr;
    // A null interface, or one of another type, gives null here and skips the start menu check.
    const auto* clickInterface = dynamic_cast<const ClickUIController*>(interface);
    if (clickInterface && clickInterface->mainMenu && clickInterface->mainMenu->IsOpen()) {
        return "startMenu";
    }
    // The screens over a run come first: they open on top of the in-game interface.
    if (inGame && inGame->gameOverUIController && inGame->gameOverUIController->IsOpen()) {
        return "gameOver";
    }
    if (inGame && inGame->pauseMenu && inGame->pauseMenu->IsOpen()) {
        return "paused";
    }
    if (inGame && inGame->upgradeUIController && inGame->upgradeUIController->IsOpen() &&
        inGame->upgradeUIController->Object().ActiveInHierarchy()) {
        return "upgradeOffer";
    }
    if (interface && IsOpen(interface->mainMenuUI)) {
        return "mainMenu";
    }
    if (inGame && inGame->IsOpen() && inGame->Object().ActiveInHierarchy()) {
        return "inGame";
    }
    // A scene without these screens: whether a run is under way.
    if (levels && levels->GetCurrentLevelSettings()) {
        const LevelCharacter* character = levels->character.Get();
        // A missing character counts as alive, so only a character known to be dead gives
        // "gameOver".
        return character && !character->IsAlive() ? "gameOver" : "inGame";
    }
    return "mainMenu";
}

// A mantissa of 1.5 with a core exponent of 3 gives 1.5 * 10^3 = 1500.
double WholeNumber(BigValue value) {
    const double mantissa = value.Value();
    return mantissa * std::pow(10.0, static_cast<double>(value.CoreExponent()));
}

void GameScreenDump::Awake() {
    GetScene().onStateDump.AddListener(*this, [this](nlohmann::json& dump) {
        const UIController* shown = interface.Get();
        if (!shown) {
            return;
        }
        const InterfaceLinks& links = shown->links;
        dump["screen"] = std::string(CurrentScreen(shown, links.levelController.Get()));
        if (links.currencies) {
            dump["purse"] = WholeNumber(links.currencies->SoftCurrency().Current());
            // As the coin counter writes it.
            dump["purseText"] = links.currencies->SoftCurrency().Current().ValueStringNonTruncated(
                links.currencyTruncateLimit);
        }
        // A best floor already in the dump is kept. Otherwise the save game must exist before
        // HighestFloor is asked, since the answer comes from it; without one the dump gets 0.
        if (!dump.contains("bestFloor")) {
            const bool hasSaveGame = shown->gameContext && shown->gameContext->saveGame;
            dump["bestFloor"] = hasSaveGame && links.game ? links.game->HighestFloor() : 0;
        }
    });
}

} // namespace floorbound
