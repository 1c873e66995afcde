/*
 * Computes the double variable and stores the result as its current value, at construction and on
 * each recalculation.
 */
#include "game/saves/DoubleUpgradeVar.h"

#include <cmath>
#include <utility>

namespace floorbound {

DoubleUpgradeVar::DoubleUpgradeVar(std::string uniqueID) : DoubleUpgradeVar(std::move(uniqueID), 0, 0, 0) {}

DoubleUpgradeVar::DoubleUpgradeVar(std::string uniqueID, double baseValue, double incrementValue,
                                   double multiplyValue, int currentIteration)
    : BaseUpgradeVar(std::move(uniqueID), baseValue, incrementValue, multiplyValue, currentIteration) {
    // Done in this body because a virtual call from the base constructor would not reach this
    // class's formula.
    RecalculateCurrentValue();
}

double DoubleUpgradeVar::GetIteration(int iterations) const {
    return (baseValue + incrementValue * currentIteration) * std::pow(multiplyValue, iterations);
}

void DoubleUpgradeVar::RecalculateCurrentValue() {
    CurrentValue(GetIteration(currentIteration));
}

} // namespace floorbound
