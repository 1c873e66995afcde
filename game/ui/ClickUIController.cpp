/*
 * Joins the score counters, menus and save slots to the game. OnInitialize hands each part its
 * links or slots before initialising it. During play AddScore feeds the counter, then the high
 * score, then the in-game menu, and HandleGameOver passes the final figures to the main menu and
 * opens it. Any part may be missing, in which case its step is skipped and its value reads as 0 or
 * closed.
 */
#include "game/ui/ClickUIController.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/behaviours/GameContext.h"
#include "game/ui/Counter.h"
#include "game/ui/HighScore.h"
#include "game/ui/InGameMenu.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MainMenuUI.h"
#include "game/ui/UIElement.h"

#include <nlohmann/json.hpp>

namespace floorbound {

void ClickUIController::Awake() {
    GetScene().onStateDump.AddListener(*this, [this](nlohmann::json& dump) {
        dump["highScore"] = HighScoreValue();
        dump["score"] = Score();
        dump["startMenuOpen"] = IsStartMenuOpen();
        dump["mainMenuOpen"] = IsMainMenuOpen();
    });
}

void ClickUIController::OnInitialize() {
    UIController::OnInitialize();
    if (highScore && gameContext && gameContext->saveGame) {
        highScore->SaveController(*gameContext->saveGame);
    }
    if (inGameMenu) {
        inGameMenu->links = links;
        inGameMenu->Initialize(*this);
    }
    // The flag keeps a repeated OnInitialize from adding the listener twice.
    if (mainMenu && !followingStartMenu) {
        // One title on screen: the start screen brings its own over the dimmed main menu.
        mainMenu->onMenu.AddListener(*this, [this](bool open) {
            if (mainMenuUI) {
                mainMenuUI->ShowTitle(!open);
            }
        });
        followingStartMenu = true;
    }
    if (mainMenu) {
        mainMenu->links = links;
        mainMenu->Initialize(*this);
    }
    if (saveSlots) {
        saveSlots->slots = slots;
        saveSlots->Initialize(*this);
    }
    // Left until after the high score counter has been given the save game and the menu has been
    // initialised.
    if (mainMenu) {
        mainMenu->SetHighScore(HighScoreValue());
    }
}

void ClickUIController::SetScore(int value) {
    if (score) {
        score->_HandleValue(value, score->lastValue < value);
    }
}

void ClickUIController::AddScore(int add) {
    if (!score) {
        return;
    }
    // Adding 0 leaves the counter alone, but the high score check and HandlePoints below still
    // run.
    if (add != 0) {
        score->_HandleValue(score->lastValue + add, add > 0);
    }
    // NewHighScore is tested last on purpose: the high score keeps rising with the score, while
    // the menu is told only once. With a high score of 100, going from 95 to 105 announces it;
    // going on to 110 only updates the value.
    if (highScore && highScore->_HandleValue(score->lastValue, highScore->lastValue < score->lastValue) &&
        !NewHighScore) {
        NewHighScore = true;
        if (inGameMenu) {
            inGameMenu->HandleHighScore(score->lastValue);
        }
    }
    if (inGameMenu) {
        inGameMenu->HandlePoints(score->lastValue, add);
    }
}

void ClickUIController::HandleGameOver() {
    onGameOver.Invoke();
    // Read after the listeners have run, so a change they make to the score is counted.
    const int currentScore = Score();
    if (highScore) {
        // Kept before _HandleValue can replace it. A previous value of 0 means there was nothing
        // to beat, so a first score does not set NewHighScore here.
        const int previousHighScore = highScore->lastValue;
        const bool accepted = highScore->_HandleValue(currentScore, previousHighScore < currentScore);
        if (previousHighScore != 0 && accepted) {
            NewHighScore = true;
        }
    }
    if (mainMenu) {
        mainMenu->SetScore(currentScore);
        mainMenu->SetHighScore(HighScoreValue());
        mainMenu->OpenMenu();
    }
}

void ClickUIController::PauseGame() {
    if (links.game && links.game->IsStarted() && !links.game->IsPaused()) {
        links.game->PauseGame();
    }
}

// The score goes back to 0 in any case, but a game already started is not restarted.
void ClickUIController::RestartGame() {
    SetScore(0);
    if (links.game && !links.game->IsStarted()) {
        links.game->Restart(true);
    }
}

void ClickUIController::HideInGameMenu() {
    if (inGameMenu) {
        inGameMenu->Hide();
    }
}

void ClickUIController::ShowInGameMenu() {
    if (inGameMenu) {
        inGameMenu->Show();
    }
}

int ClickUIController::Score() const {
    return score ? score->lastValue : 0;
}

int ClickUIController::HighScoreValue() const {
    return highScore ? highScore->lastValue : 0;
}

bool ClickUIController::IsStartMenuOpen() const {
    return mainMenu && mainMenu->IsOpen();
}

bool ClickUIController::IsMainMenuOpen() const {
    // A menu that counts as open but is not active in the hierarchy is reported as closed.
    return mainMenuUI && mainMenuUI->IsOpen() && mainMenuUI->Object().ActiveInHierarchy();
}

} // namespace floorbound
