/*
 * Evaluates the large-value variable: its full constructor and RecalculateCurrentValue store what
 * GetIteration gives for the current iteration.
 */
#include "game/saves/BigValueUpgradeVar.h"

#include <utility>

namespace floorbound {

BigValueUpgradeVar::BigValueUpgradeVar(std::string uniqueID)
    : BigValueUpgradeVar(std::move(uniqueID), BigValue(), BigValue(), BigValue()) {}

BigValueUpgradeVar::BigValueUpgradeVar(std::string uniqueID, BigValue baseValue, BigValue incrementValue,
                                       BigValue multiplyValue, int currentIteration)
    : BaseUpgradeVar(std::move(uniqueID), std::move(baseValue), std::move(incrementValue),
                     std::move(multiplyValue), currentIteration) {
    RecalculateCurrentValue();
}

BigValue BigValueUpgradeVar::GetIteration(int iterations) const {
    // The stored iteration drives the sum and the argument drives the power: base 10, increment 5,
    // multiply 2, both at 2, give (10 + 2 × 5) × 4 = 80.
    return (baseValue + BigValue(currentIteration) * incrementValue) *
           BigValue::Pow(multiplyValue, iterations);
}

void BigValueUpgradeVar::RecalculateCurrentValue() {
    CurrentValue(GetIteration(currentIteration));
}

} // namespace floorbound
