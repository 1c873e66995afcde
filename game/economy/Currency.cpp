/*
 * Fixes the order of a balance change: check the amount, change the balance, report it, then mark
 * the owning controller dirty.
 */
#include "game/economy/Currency.h"

#include "game/economy/CurrencyController.h"

namespace floorbound {

template <class T> bool Currency<T>::Gain(T amount, std::string_view source) {
    if (!IsValid(amount)) {
        return false;
    }
    Add(amount);
    TrackSource(amount, source);
    MarkParentDirty();
    return true;
}

template <class T> bool Currency<T>::Spend(T amount, std::string_view sink) {
    // A refused spend changes and reports nothing; there is no partial payment.
    if (!IsValid(amount) || !CanAfford(amount)) {
        return false;
    }
    Remove(amount);
    TrackSink(amount, sink);
    MarkParentDirty();
    return true;
}

template <class T> void Currency<T>::Clear() {
    ClearCurrency();
    // A cleared balance is a change like any other: without this the old one would load again.
    MarkParentDirty();
}

template <class T> void Currency<T>::Initialize(CurrencyController& owner) {
    parent = Ref<CurrencyController>(owner);
}

template <class T> void Currency<T>::MarkParentDirty() {
    // Before Initialize has set an owner, a change still stands but marks nothing dirty.
    if (parent) {
        parent->MarkAsDirty();
    }
}

// The method bodies live in this source file, so a balance of another number type needs its own
// line here to link.
template class Currency<int>;
template class Currency<BigValue>;

} // namespace floorbound
