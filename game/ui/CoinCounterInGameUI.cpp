/*
 * Starts the inherited counter on the run's currency; `oldValue` is set first, so the next change
 * counts from the total shown.
 */
#include "game/ui/CoinCounterInGameUI.h"

#include "game/core/GameController.h"

namespace floorbound {

void CoinCounterInGameUI::OnInitialize() {
    GameloopController* gameloop = gameController ? gameController->gameloopController.Get() : nullptr;
    if (!gameloop) {
        return;
    }
    oldValue = gameloop->CurrentRunCurrency();
    Follow(gameloop->OnCurrencyChanged);
    UpdateAmount(oldValue);
}

} // namespace floorbound
