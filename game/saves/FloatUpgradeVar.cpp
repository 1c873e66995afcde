/*
 * Computes the single-precision variable and stores the result as its current value, at
 * construction and on each recalculation.
 */
#include "game/saves/FloatUpgradeVar.h"

#include <cmath>
#include <utility>

namespace floorbound {

FloatUpgradeVar::FloatUpgradeVar(std::string uniqueID) : FloatUpgradeVar(std::move(uniqueID), 0, 0, 0) {}

FloatUpgradeVar::FloatUpgradeVar(std::string uniqueID, float baseValue, float incrementValue,
                                 float multiplyValue, int currentIteration)
    : BaseUpgradeVar(std::move(uniqueID), baseValue, incrementValue, multiplyValue, currentIteration) {
    RecalculateCurrentValue();
}

float FloatUpgradeVar::GetIteration(int iterations) const {
    // The cast picks the float overload of std::pow; an int exponent would make the power a double
    // and round differently in later steps.
    const float power = std::pow(multiplyValue, static_cast<float>(iterations));
    return power * (baseValue + incrementValue * static_cast<float>(currentIteration));
}

void FloatUpgradeVar::RecalculateCurrentValue() {
    CurrentValue(GetIteration(currentIteration));
}

} // namespace floorbound
