/*
 * Opens and closes the start menu and turns each close into the game action that fits. Opening
 * raises the events, syncs the audio toggle and starts the show animation. Closing has two steps:
 * CloseMenu marks the menu closed and starts the hide animation, and DoClose hides the object and
 * starts, resumes or restarts the game. The links have to be filled before OnInitialize, which
 * follows run starts and pauses the game through them.
 */
#include "game/ui/MainMenu.h"

#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Toggle.h"
#include "game/ui/ClickUIController.h"
#include "game/ui/InGameMenu.h"

namespace floorbound {

void MainMenu::Initialize(GameBehaviour& parent) {
    // A parent of another class leaves this empty, so each use tests it first.
    uiController = Ref<ClickUIController>(dynamic_cast<ClickUIController*>(&parent));
    GameBehaviour::Initialize(parent);
}

void MainMenu::OnInitialize() {
    // A run started by any other way (the development keys, a bot) is past the start menu as well.
    if (!followingRuns && links.gameloopController) {
        links.gameloopController->OnRunStart.AddListener(*this, [this] { CloseMenu(); });
        followingRuns = true;
    }
    if (!followingToggle && audioToggle) {
        audioToggle->onValueChanged.AddListener(*this, [this](bool state) { AudioToggled(state); });
        followingToggle = true;
    }
    if (!followingButton && closeButton) {
        closeButton->onClick.AddListener(*this, [this] { CloseMenu(); });
        followingButton = true;
    }
    if (startMenu && links.game) {
        // The pause comes before OpenMenu, which reads IsPaused to decide whether to clear the
        // high score flag.
        links.game->PauseGame();
        OpenMenu();
    }
}

void MainMenu::OpenMenu() {
    if (uiController) {
        uiController->HideInGameMenu();
        isNewHighScore.Invoke(uiController->NewHighScore);
        // Opened over a paused game, the flag is kept and the next opening reports it again.
        if (links.game && !links.game->IsPaused()) {
            uiController->NewHighScore = false;
        }
    }
    Object().SetActive(true);
    onOpen.Invoke();
    isOpen = true;
    onMenu.Invoke(true);
    if (audioToggle) {
        audioToggle->Object().SetActive(static_cast<bool>(links.audioController));
        if (links.audioController) {
            // Set without notifying, or the toggle would call AudioToggled and write the setting
            // straight back.
            audioToggle->SetIsOnWithoutNotify(links.audioController->AudioEnabled());
        }
    }
    if (animationController) {
        animationController->SetBool(animShow, true);
    }
}

void MainMenu::GameOver(int score) {
    static_cast<void>(score);
    // The menu is hidden while the game runs, and a hidden object runs no routines: the interface
    // controller, always active, waits instead.
    if (Component* host = uiController ? static_cast<Component*>(uiController.Get()) : nullptr) {
        host->StartRoutine(OpenAfterDelay(Ref<MainMenu>(*this), displayDelay));
    } else {
        OpenMenu();
    }
}

// Static because the routine runs on another component; the menu is tested again after the wait.
Routine MainMenu::OpenAfterDelay(Ref<MainMenu> menu, float delay) {
    co_await Seconds(delay);
    if (menu) {
        menu->OpenMenu();
    }
}

void MainMenu::CloseMenu() {
    if (!isOpen) {
        return;
    }
    // Cleared before the closing begins, so a second press, or the run start that closing itself
    // may cause, returns above.
    isOpen = false;
    if (animationController) {
        animationController->SetBool(animShow, false);
    } else {
        DoClose();
    }
}

void MainMenu::DoClose() {
    Object().SetActive(false);
    onClose.Invoke();
    onMenu.Invoke(false);
    if (links.game) {
        // Tested before IsPaused, because the launch menu opens over a paused game and would
        // otherwise resume it instead of starting it. Once cleared, a later OnInitialize no longer
        // opens the menu.
        if (startMenu) {
            startMenu = false;
            links.game->StartGame();
        } else if (links.game->IsPaused()) {
            links.game->UnpauseGame();
        } else {
            links.game->Restart(true);
        }
    }
    if (uiController) {
        uiController->ShowInGameMenu();
    }
}

void MainMenu::AudioToggled(bool state) {
    if (links.audioController) {
        links.audioController->SetAudioEnabled(state);
    }
}

} // namespace floorbound
