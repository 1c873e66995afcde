#pragma once

#include "game/economy/Currency.h"

#include <string>
#include <string_view>

namespace floorbound {

// A whole-number balance. Amounts above zero are valid; the balance stays within 32 bits.
class IntCurrency : public Currency<int> {
public:
    bool IsValid(int amount) const override { return amount > 0; }
    void Add(int amount) override;
    void Remove(int amount) override;
    // No reports are made for a generic balance: each call logs an error and the gain or spend stands.
    void TrackSource(int amount, std::string_view source) override;
    void TrackSink(int amount, std::string_view sink) override;
    void ClearCurrency() override { currentValue = 0; }
    std::string Name() const override { return "GenericIntCurrencyTracked"; }
    bool CanAfford(int amount) const override { return currentValue >= amount; }
};

} // namespace floorbound
