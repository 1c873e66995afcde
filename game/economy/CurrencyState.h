#pragma once

#include "game/economy/HardCurrency.h"
#include "game/economy/SoftCurrency.h"

#include <string_view>

namespace floorbound {

// The stored purse: both balances, zero in a new record.
struct CurrencyState {
    static constexpr std::string_view RecordName = "CurrencyState";

    SoftCurrency softCurrency;
    HardCurrency hardCurrency;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("softCurrency", softCurrency);
        visit("hardCurrency", hardCurrency);
    }
};

} // namespace floorbound
