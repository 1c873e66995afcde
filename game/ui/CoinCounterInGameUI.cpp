/*
 * Starts the inherited counter at the run's currency and follows the run loop's changes; without a
 * run loop it does nothing.
 */
#include "game/ui/CoinCounterInGameUI.h"

#include "game/run/GameloopController.h"

namespace floorbound {

void CoinCounterInGameUI::OnInitialize() {
    GameloopController* gameloop = links.gameloopController.Get();
    if (!gameloop) {
        return;
    }
    oldValue = gameloop->CurrentRunCurrency();
    Follow(gameloop->OnCurrencyChanged);
    UpdateAmount(oldValue);
}

} // namespace floorbound
