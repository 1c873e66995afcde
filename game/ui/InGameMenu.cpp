/*
 * Relays score and tutorial events to listener lists and passes the pause and restart buttons on
 * to the interface controller taken from Initialize.
 */
#include "game/ui/InGameMenu.h"

#include "engine/scene/SceneObject.h"
#include "game/ui/ClickUIController.h"

namespace floorbound {

void InGameMenu::Initialize(GameBehaviour& parent) {
    // A parent of another type leaves the reference empty, and PauseGame and RestartGame then do
    // nothing.
    uiController = Ref<ClickUIController>(dynamic_cast<ClickUIController*>(&parent));
    GameBehaviour::Initialize(parent);
}

void InGameMenu::Show() {
    Object().SetActive(true);
}

void InGameMenu::Hide() {
    Object().SetActive(false);
}

bool InGameMenu::IsShown() const {
    // Reads the object's own flag, so a hidden parent does not change the answer.
    return Object().ActiveSelf();
}

void InGameMenu::PauseGame() {
    if (uiController) {
        uiController->PauseGame();
    }
}

void InGameMenu::RestartGame() {
    if (uiController) {
        uiController->RestartGame();
    }
}

void InGameMenu::HandleHighScore(int score) {
    static_cast<void>(score);
    // Without a game link the run is treated as a later one, and the event is raised.
    if (links.game && links.game->FirstRun()) {
        return;
    }
    onNewHighScore.Invoke();
}

void InGameMenu::HandlePoints(int score, int points) {
    onScore.Invoke(score);
    onPoints.Invoke(points);
}

void InGameMenu::StartTutorial() {
    if (tutorial) {
        tutorial->SetActive(true);
    }
    onTutorialStart.Invoke();
}

void InGameMenu::EndTutorial() {
    if (tutorial) {
        tutorial->SetActive(false);
    }
    onTutorialEnds.Invoke();
}

} // namespace floorbound
