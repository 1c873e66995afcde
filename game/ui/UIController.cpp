#include "game/ui/UIController.h"

#include "game/ui/InGameUI.h"

namespace floorbound {

void UIController::OnInitialize() {
    for (const Ref<UIGameBehaviour>& interface : {Ref<UIGameBehaviour>(inGameUI), mainMenuUI, fadeUI}) {
        if (interface) {
            interface->Initialize(static_cast<GameBehaviour&>(*this));
        }
    }
}

} // namespace floorbound
