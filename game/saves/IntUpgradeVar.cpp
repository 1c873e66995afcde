/*
 * Constructs the 32-bit variable, computing its current value in the constructor body, once the
 * base part already holds the inputs the formula reads.
 */
#include "game/saves/IntUpgradeVar.h"

#include <utility>

namespace floorbound {

IntUpgradeVar::IntUpgradeVar(std::string uniqueID) : IntUpgradeVar(std::move(uniqueID), 0, 0, 0) {}

IntUpgradeVar::IntUpgradeVar(std::string uniqueID, std::int32_t baseValue, std::int32_t incrementValue,
                             std::int32_t multiplyValue, int currentIteration)
    : WholeNumberUpgradeVar(std::move(uniqueID), baseValue, incrementValue, multiplyValue, currentIteration) {
    RecalculateCurrentValue();
}

} // namespace floorbound
