#pragma once

#include "game/economy/BigValueCurrency.h"
#include "game/economy/ValueEvent.h"
#include "game/numbers/BigValue.h"

#include <string_view>

namespace floorbound {

// The coins: paid into when a run ends, spent on permanent upgrades. Listeners attach to the object
// that is in the controller's record when they initialise; a record loaded later brings its own,
// empty lists.
class SoftCurrency : public BigValueCurrency {
public:
    // With the new balance, after every successful AddSoftCurrency or RemoveSoftCurrency.
    ValueEvent OnSoftCurrencyChanged;
    // With the amount spent, after every successful RemoveSoftCurrency (and after OnSoftCurrencyChanged).
    ValueEvent OnSoftCurrencySpent;

    // Listener lists are written as empty elements after the balance.
    template <class Visitor> void Fields(Visitor& visit) {
        BigValueCurrency::Fields(visit);
        visit("OnSoftCurrencyChanged", OnSoftCurrencyChanged);
        visit("OnSoftCurrencySpent", OnSoftCurrencySpent);
    }

    void TrackSource(BigValue, std::string_view) override {}
    void TrackSink(BigValue, std::string_view) override {}

    bool AddSoftCurrency(BigValue amount);
    bool RemoveSoftCurrency(BigValue amount);
};

} // namespace floorbound
