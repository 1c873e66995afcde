#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/saves/SaveSlots.h"
#include "game/saves/UI_SaveSlots.h"
#include "game/ui/Counter.h"
#include "game/ui/HighScore.h"
#include "game/ui/InGameMenu.h"
#include "game/ui/MainMenu.h"
#include "game/ui/UIController.h"

namespace floorbound {

// The game's interface controller: the screens of UIController plus the score layer (a score counter,
// the stored high score, the start menu and the in-game menu).
class ClickUIController : public UIController {
public:
    // Authored.
    // The save-slot panel, when the scene has one.
    Ref<UI_SaveSlots> saveSlots;
    Ref<InGameMenu> inGameMenu;
    Ref<MainMenu> mainMenu;
    Ref<Counter> score;
    Ref<HighScore> highScore;

    template <class Visitor> void Fields(Visitor& visit) {
        UIController::Fields(visit);
        visit("saveSlots", saveSlots);
        visit("inGameMenu", inGameMenu);
        visit("mainMenu", mainMenu);
        visit("score", score);
        visit("highScore", highScore);
    }

    Event<> onGameOver;

    // Handed by the game controller before initialisation: its save slots, passed on to the panel.
    Ref<SaveSlots> slots;

    // Run-time state: the high score was beaten in this game.
    bool NewHighScore = false;

    // Adds the high score and the open score-layer screens to the headless state dump.
    void Awake() override;
    void OnInitialize() override;
    void SetScore(int value);
    void AddScore(int add);
    void HandleGameOver();
    void PauseGame();
    void RestartGame();
    void HideInGameMenu();
    void ShowInGameMenu();

    // The score and the high score; 0 without their counters.
    int Score() const;
    int HighScoreValue() const;
    // Whether the start menu is showing; false without one.
    bool IsStartMenuOpen() const;
    // Whether the main menu (between runs) is showing; false without one.
    bool IsMainMenuOpen() const;

private:
    bool followingStartMenu = false;
};

} // namespace floorbound
