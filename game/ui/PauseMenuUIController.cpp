/*
 * Shows the pause menu and its quit confirmation, and keeps the game loop's pause in step with
 * them. Open pauses; the pause is lifted either by HideMenu after a resume or by the callback
 * behind the fade after a confirmed quit. Hiding takes two steps, a tween and then a timed routine
 * that deactivates the object, so reopening first has to stop the pending routine. The quitting
 * flag blocks the other buttons while the fade is under way.
 */
#include "game/ui/PauseMenuUIController.h"

#include "engine/content/ComponentOperations.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/ui/FadeUI.h"
#include "game/ui/InGameUI.h"
#include "game/ui/MainMenuUI.h"
#include "game/ui/UIController.h"

namespace floorbound {

void PauseMenuUIController::RegisterOperations() {
    // Authored onClick lists refer to these strings, so renaming one breaks the buttons that use
    // it.
    RegisterOperation<PauseMenuUIController>("Open", &PauseMenuUIController::Open);
    RegisterOperation<PauseMenuUIController>("Close", &PauseMenuUIController::Close);
    RegisterOperation<PauseMenuUIController>("QuitPressed", &PauseMenuUIController::QuitPressed);
    RegisterOperation<PauseMenuUIController>("QuitConfirmCanceled",
                                             &PauseMenuUIController::QuitConfirmCanceled);
    RegisterOperation<PauseMenuUIController>("QuitConfirmPressed",
                                             &PauseMenuUIController::QuitConfirmPressed);
}

void PauseMenuUIController::OnInitialize() {
    // A hide still waiting from before a restart would otherwise finish later and unpause the
    // game.
    StopAllRoutines();
    if (menuScreen) {
        menuScreen->SetActive(false);
    }
    if (quitConfirmation) {
        quitConfirmation->SetActive(false);
    }
    isOpen = false;
    quitting = false;
    quitConfirmationOpen = false;
}

void PauseMenuUIController::Open() {
    if (hideRoutine) {
        // Without this, a hide begun by an earlier Close would hide the reopened menu and unpause
        // the game beneath it.
        StopRoutine(hideRoutine);
    }
    isOpen = true;
    quitting = false;
    quitConfirmationOpen = false;
    if (menuScreen) {
        menuScreen->SetActive(true);
    }
    if (quitConfirmation) {
        quitConfirmation->SetActive(false);
    }
    if (links.gameloopController) {
        links.gameloopController->Pause();
    }
    if (menuScreen) {
        Tweens::Restart(*menuScreen, openAnimation);
    }
}

void PauseMenuUIController::Close() {
    if (!isOpen || quitting) {
        return;
    }
    if (menuScreen) {
        Tweens::Restart(*menuScreen, hideAnimation);
    }
    // isOpen stays true until the hide ends, so Close can be called again meanwhile; the old wait
    // is dropped and the full duration starts over.
    if (hideRoutine) {
        StopRoutine(hideRoutine);
    }
    hideRoutine = StartRoutine(HideMenu());
}

Routine PauseMenuUIController::HideMenu() {
    // Real time, because game time is frozen while the menu is open and a wait on it would not
    // end.
    co_await RealSeconds(hideDuration);
    if (menuScreen) {
        menuScreen->SetActive(false);
    }
    isOpen = false;
    if (links.gameloopController) {
        links.gameloopController->Unpause();
    }
}

void PauseMenuUIController::QuitPressed() {
    if (!isOpen || quitting || !quitConfirmation) {
        return;
    }
    if (hideQuitRoutine) {
        // A cancel's pending hide would otherwise deactivate the confirmation just shown again.
        StopRoutine(hideQuitRoutine);
    }
    quitConfirmation->SetActive(true);
    quitConfirmationOpen = true;
    Tweens::Restart(*quitConfirmation, showQuitAnimation);
}

void PauseMenuUIController::QuitConfirmCanceled() {
    if (!quitConfirmation || quitting) {
        return;
    }
    // Cleared at once, although the object stays active until its hide tween has had its time.
    quitConfirmationOpen = false;
    Tweens::Restart(*quitConfirmation, hideQuitAnimation);
    if (hideQuitRoutine) {
        StopRoutine(hideQuitRoutine);
    }
    hideQuitRoutine = StartRoutine(HideQuitConfirmation());
}

Routine PauseMenuUIController::HideQuitConfirmation() {
    // The confirmation's own hide time, so its tween can be tuned apart from the menu's.
    co_await RealSeconds(hideQuitDuration);
    if (quitConfirmation) {
        quitConfirmation->SetActive(false);
    }
}

void PauseMenuUIController::QuitConfirmPressed() {
    if (!isOpen || quitting) {
        return;
    }
    // Set before the run is cancelled; from here until the callback resets it, Close, QuitPressed,
    // a cancel and a second confirm all return early.
    quitting = true;
    if (links.gameloopController) {
        links.gameloopController->CancelRun();
    }
    // The callback may run after this component is gone, so it captures a reference and tests it
    // first.
    FadeUI::RunBehindFade(links.screens.Get(), [self = Ref<PauseMenuUIController>(this)] {
        if (!self) {
            return;
        }
        if (self->menuScreen) {
            self->menuScreen->SetActive(false);
        }
        if (self->quitConfirmation) {
            self->quitConfirmation->SetActive(false);
        }
        self->isOpen = false;
        self->quitting = false;
        if (self->links.gameloopController) {
            // Undoes the pause made in Open, since quitting does not pass through HideMenu.
            self->links.gameloopController->Unpause();
        }
        if (UIController* interface = self->links.screens.Get()) {
            if (interface->mainMenuUI) {
                interface->mainMenuUI->Open();
            }
            if (interface->inGameUI) {
                interface->inGameUI->Close();
            }
        }
    });
}

} // namespace floorbound
