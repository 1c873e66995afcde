/*
 * Wraps the base class's balance changes with notifications: listeners hear of a change only once
 * Gain or Spend has succeeded, and a refused one stays silent.
 */
#include "game/economy/SoftCurrency.h"

namespace floorbound {

bool SoftCurrency::AddSoftCurrency(BigValue amount) {
    const bool gained = Gain(amount, "ignore");
    if (gained) {
        OnSoftCurrencyChanged.Invoke(currentValue);
    }
    return gained;
}

bool SoftCurrency::RemoveSoftCurrency(BigValue amount) {
    const bool spent = Spend(amount, "ignore");
    if (spent) {
        OnSoftCurrencyChanged.Invoke(currentValue);
        OnSoftCurrencySpent.Invoke(amount);
    }
    return spent;
}

} // namespace floorbound
