#include "game/ui/MainMenu.h"

#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Toggle.h"
#include "game/core/GameController.h"
#include "game/ui/ClickUIController.h"
#include "game/ui/InGameMenu.h"

namespace floorbound {

void MainMenu::Initialize(GameBehaviour& parent) {
    uiController = Ref<ClickUIController>(dynamic_cast<ClickUIController*>(&parent));
    GameBehaviour::Initialize(parent);
}

void MainMenu::OnInitialize() {
    // A run started by any other way (the development keys, a bot) is past the start menu as well.
    if (!followingRuns && gameController && gameController->gameloopController) {
        gameController->gameloopController->OnRunStart.AddListener(*this, [this] { CloseMenu(); });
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
    if (startMenu && gameController) {
        gameController->PauseGame();
        OpenMenu();
    }
}

void MainMenu::OpenMenu() {
    if (uiController) {
        uiController->HideInGameMenu();
        isNewHighScore.Invoke(uiController->NewHighScore);
        if (gameController && !gameController->IsPaused()) {
            uiController->NewHighScore = false;
        }
    }
    Object().SetActive(true);
    onOpen.Invoke();
    isOpen = true;
    onMenu.Invoke(true);
    if (audioToggle) {
        // There is no sound to switch yet.
        audioToggle->Object().SetActive(false);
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
    if (gameController) {
        if (startMenu) {
            startMenu = false;
            gameController->StartGame();
        } else if (gameController->IsPaused()) {
            gameController->UnpauseGame();
        } else {
            gameController->Restart(true);
        }
    }
    if (uiController) {
        uiController->ShowInGameMenu();
    }
}

void MainMenu::AudioToggled(bool state) {
    // No audio controller of this game has a switch yet; the toggle is hidden without one.
    static_cast<void>(state);
}

} // namespace floorbound
