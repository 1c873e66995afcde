/*
 * Constructs the 64-bit variable, computing its current value in the constructor body, once the
 * base part already holds the inputs the formula reads.
 */
#include "game/saves/LongUpgradeVar.h"

#include <utility>

namespace floorbound {

LongUpgradeVar::LongUpgradeVar(std::string uniqueID) : LongUpgradeVar(std::move(uniqueID), 0, 0, 0) {}

LongUpgradeVar::LongUpgradeVar(std::string uniqueID, std::int64_t baseValue, std::int64_t incrementValue,
                               std::int64_t multiplyValue, int currentIteration)
    : WholeNumberUpgradeVar(std::move(uniqueID), baseValue, incrementValue, multiplyValue, currentIteration) {
    RecalculateCurrentValue();
}

} // namespace floorbound
