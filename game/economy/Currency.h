#pragma once

#include "engine/core/Ref.h"
#include "game/numbers/BigValue.h"

#include <string>
#include <string_view>

namespace floorbound {

class CurrencyController;

// A balance of type T that fixes the order of checks for gaining and spending, and marks its
// controller's record dirty after every change. Only the balance is written into the record.
template <class T> class Currency {
public:
    // The balance; zero for a new currency.
    T currentValue{};

    template <class Visitor> void Fields(Visitor& visit) { visit("currentValue", currentValue); }

    Currency() = default;
    Currency(const Currency&) = default;
    Currency(Currency&&) noexcept = default;
    Currency& operator=(const Currency&) = default;
    Currency& operator=(Currency&&) noexcept = default;
    virtual ~Currency() = default;

    const T& Current() const { return currentValue; }

    // Whether `amount` may be gained or spent at all.
    virtual bool IsValid(T amount) const = 0;
    virtual void Add(T amount) = 0;
    virtual void Remove(T amount) = 0;
    // Called after a gain and after a spend.
    virtual void TrackSource(T amount, std::string_view source) = 0;
    virtual void TrackSink(T amount, std::string_view sink) = 0;
    virtual void ClearCurrency() = 0;
    virtual std::string Name() const = 0;
    virtual bool CanAfford(T amount) const = 0;
    // False, changing nothing, for an amount that is not valid.
    virtual bool Gain(T amount, std::string_view source);
    // False, changing nothing, for an amount that is not valid or not affordable (checked in that
    // order); so a balance never goes below zero by spending.
    virtual bool Spend(T amount, std::string_view sink);
    // Sets the balance to zero.
    virtual void Clear();

    // Gains and spends from now on mark `parent`'s record dirty; until then a currency marks nothing.
    void Initialize(CurrencyController& parent);

private:
    void MarkParentDirty();

    Ref<CurrencyController> parent;
};

// Defined with the controller in Currency.cpp, for the two balance types the game has.
extern template class Currency<int>;
extern template class Currency<BigValue>;

} // namespace floorbound
