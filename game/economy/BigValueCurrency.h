#pragma once

#include "game/economy/Currency.h"
#include "game/numbers/BigValue.h"

#include <string>
#include <string_view>

namespace floorbound {

// A large-value balance. Amounts above zero are valid; comparisons are the large value's own.
class BigValueCurrency : public Currency<BigValue> {
public:
    bool IsValid(BigValue amount) const override { return amount > BigValue(); }
    void Add(BigValue amount) override { currentValue.AddValue(amount); }
    void Remove(BigValue amount) override { currentValue.SubtractValue(amount); }
    // No reports are made for a generic balance: each call logs an error and the gain or spend stands.
    void TrackSource(BigValue amount, std::string_view source) override;
    void TrackSink(BigValue amount, std::string_view sink) override;
    void ClearCurrency() override { currentValue = BigValue(); }
    std::string Name() const override { return "GenericBigValueCurrencyTracked"; }
    bool CanAfford(BigValue amount) const override { return currentValue >= amount; }
};

} // namespace floorbound
