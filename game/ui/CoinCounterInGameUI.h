#pragma once

#include "game/ui/CoinCounterUI.h"

namespace floorbound {

// The coin counter of the heads-up display: the run's coin total instead of the purse.
class CoinCounterInGameUI : public CoinCounterUI {
public:
    template <class Visitor> void Fields(Visitor& visit) { CoinCounterUI::Fields(visit); }

    // Shows the run's total and follows the run loop's changes of it; safe to run again on a restart.
    void OnInitialize() override;
};

} // namespace floorbound
