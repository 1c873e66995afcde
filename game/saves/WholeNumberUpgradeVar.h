#pragma once

#include "game/saves/BaseUpgradeVar.h"
#include "game/saves/UpgradeVarArithmetic.h"

#include <concepts>
#include <optional>

namespace floorbound {

// The formula of the whole-number variables: multiply ^ iteration × (base + increment × iteration).
// The power is exact and must fit the type; the rest wraps around. A power outside the type has no
// value: the error is logged and the current value stays as it was.
template <std::signed_integral Whole> class WholeNumberUpgradeVar : public BaseUpgradeVar<Whole> {
public:
    // The current value when the power at `iterations` does not fit.
    Whole GetIteration(int iterations) const override {
        return Formula(iterations).value_or(this->currentValue);
    }
    void RecalculateCurrentValue() override {
        if (const std::optional<Whole> value = Formula(this->currentIteration)) {
            this->CurrentValue(*value);
        }
    }

protected:
    using BaseUpgradeVar<Whole>::BaseUpgradeVar;

private:
    std::optional<Whole> Formula(int powerIteration) const {
        using namespace UpgradeVarArithmetic;
        const std::optional<Whole> power = ExactPower(this->multiplyValue, powerIteration);
        if (!power) {
            DevLog::LogError("Upgrade variable \"{0}\": {1} to the power {2} has no value in its type; the "
                             "value stays {3}",
                             this->uniqueID, this->multiplyValue, powerIteration, this->currentValue);
            return std::nullopt;
        }
        const Whole linear =
            WrappingAdd(this->baseValue,
                        WrappingMultiply(this->incrementValue, static_cast<Whole>(this->currentIteration)));
        return WrappingMultiply(*power, linear);
    }
};

} // namespace floorbound
