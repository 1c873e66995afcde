#pragma once

#include "game/numbers/BigValue.h"

namespace floorbound {

// The player's purse as the run sees it: where a finished run's coins are paid.
class Wallet {
public:
    virtual ~Wallet() = default;
    // Adds `amount` to the soft currency; the purse keeps it for good (it is saved with the game).
    virtual void AddSoftCurrency(const BigValue& amount) = 0;
};

} // namespace floorbound
