/*
 * Passes the game's links down to the top interface components and initialises those that are
 * present.
 */
#include "game/ui/UIController.h"

#include "engine/scene/SceneObject.h"
#include "game/ui/FadeUI.h"
#include "game/ui/InGameUI.h"
#include "game/ui/MainMenuUI.h"
#include "game/ui/SaveFailedNotice.h"

namespace floorbound {

void UIController::OnInitialize() {
    if (saveFailedNotice && links.game) {
        saveFailedNotice->Follow(links.game->SaveFailures());
    }
    if (inGameUI) {
        // The links go in before Initialize, so that the component can already use them while it
        // initialises; the same order holds for the two below.
        inGameUI->links = links;
        inGameUI->Initialize(static_cast<GameBehaviour&>(*this));
    }
    if (mainMenuUI) {
        mainMenuUI->links = links;
        mainMenuUI->Initialize(static_cast<GameBehaviour&>(*this));
    }
    if (fadeUI) {
        fadeUI->links = links;
        fadeUI->Initialize(static_cast<GameBehaviour&>(*this));
    }
}

} // namespace floorbound
