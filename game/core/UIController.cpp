/*
 * Initialises the in-game, main menu and fade interfaces in that order, handing each this
 * controller.
 */
#include "game/core/UIController.h"

namespace floorbound {

void UIController::OnInitialize() {
    for (const Ref<UIGameBehaviour>& interface : {inGameUI, mainMenuUI, fadeUI}) {
        // An interface reference left empty is skipped.
        if (interface) {
            interface->Initialize(static_cast<GameBehaviour&>(*this));
        }
    }
}

} // namespace floorbound
