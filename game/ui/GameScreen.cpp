#include "game/ui/GameScreen.h"

#include "engine/scene/Scene.h"
#include "game/core/GameController.h"
#include "game/ui/UIController.h"
#include "game/run/LevelCharacter.h"
#include "game/ui/ClickUIController.h"
#include "game/ui/GameOverUIController.h"
#include "game/ui/InGameUI.h"
#include "game/ui/MainMenu.h"
#include "game/ui/PauseMenuUIController.h"
#include "game/ui/UIElement.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace floorbound {

namespace {

bool IsOpen(const Ref<UIGameBehaviour>& element) {
    const auto* opened = dynamic_cast<const UIElement*>(element.Get());
    return opened && opened->IsOpen() && opened->Object().ActiveInHierarchy();
}

} // namespace

std::string_view CurrentScreen(GameController& game) {
    const UIController* interface = game.uiController.Get();
    const InGameUI* inGame = interface ? interface->inGameUI.Get() : nullptr;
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
    if (interface && IsOpen(interface->mainMenuUI)) {
        return "mainMenu";
    }
    if (inGame && inGame->IsOpen() && inGame->Object().ActiveInHierarchy()) {
        return "inGame";
    }
    // A scene without these screens: whether a run is under way.
    const LevelController* levels = game.levelController.Get();
    if (levels && levels->GetCurrentLevelSettings()) {
        const LevelCharacter* character = levels->character.Get();
        return character && !character->IsAlive() ? "gameOver" : "inGame";
    }
    return "mainMenu";
}

double WholeNumber(BigValue value) {
    const double mantissa = value.Value();
    return mantissa * std::pow(10.0, static_cast<double>(value.CoreExponent()));
}

void GameScreenDump::Awake() {
    GetScene().onStateDump.AddListener(*this, [](nlohmann::json& dump) {
        GameController* game = BaseGameController::gameController.Get();
        if (!game) {
            return;
        }
        dump["screen"] = std::string(CurrentScreen(*game));
        if (game->currencies) {
            dump["purse"] = WholeNumber(game->currencies->SoftCurrency().Current());
        }
        if (!dump.contains("bestFloor")) {
            dump["bestFloor"] = game->saveGame ? game->HighestFloor() : 0;
        }
    });
}

} // namespace floorbound
