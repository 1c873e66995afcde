#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/behaviours/GameBehaviour.h"
#include "game/ui/InterfaceLinks.h"

#include <string>

namespace floorbound {

class ClickUIController;

// The start menu: shown at launch with the game paused; closing it starts the game the first time,
// resumes a paused game, or restarts the game after a game over.
class MainMenu : public GameBehaviour {
public:
    // Authored.
    Ref<Animator> animationController;
    // The bool parameter the animation controller shows and hides the menu with.
    std::string animShow = "show";
    float displayDelay = 2.3f;
    bool startMenu = true;
    Ref<Toggle> audioToggle;
    // Closes the menu when pressed (the start screen's "tap to start").
    Ref<Button> closeButton;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("animationController", animationController);
        visit("animShow", animShow);
        visit("displayDelay", displayDelay);
        visit("startMenu", startMenu);
        visit("audioToggle", audioToggle);
        visit("closeButton", closeButton);
    }

    Event<> onOpen;
    Event<> onClose;
    Event<bool> onMenu;
    Event<int> onScore;
    Event<int> onHighScore;
    Event<bool> isNewHighScore;

    // Run-time state.
    bool isOpen = false;
    Ref<ClickUIController> uiController;
    // Handed by the interface controller.
    InterfaceLinks links;

    void Initialize(GameBehaviour& parent) override;
    // At launch: pauses the game and opens.
    void OnInitialize() override;

    void OpenMenu();
    // Opens after `displayDelay` seconds.
    void GameOver(int score);
    void CloseMenu();
    // The end of closing (the closing animation calls it when there is one).
    void DoClose();
    void SetScore(int score) { onScore.Invoke(score); }
    void SetHighScore(int highScore) { onHighScore.Invoke(highScore); }
    void AudioToggled(bool state);
    bool IsOpen() const { return isOpen; }

private:
    static Routine OpenAfterDelay(Ref<MainMenu> menu, float delay);

    bool followingRuns = false;
    bool followingToggle = false;
    bool followingButton = false;
};

} // namespace floorbound
