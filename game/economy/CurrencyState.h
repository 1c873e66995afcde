#pragma once

#include "game/economy/HardCurrency.h"
#include "game/economy/SoftCurrency.h"
#include "game/numbers/Exponent.h"

#include <cmath>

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

    // No build stores a balance that is not a number or lies beyond the named powers; read from a save,
    // such a record is damage (it would be endless money), not a purse.
    bool IsValidRecord() const {
        const BigValue& balance = softCurrency.Current();
        return std::isfinite(balance.CoreValue()) && balance.CoreExponent() > -Exponent::ExponentMax &&
               balance.CoreExponent() < Exponent::ExponentMax;
    }
};

} // namespace floorbound
