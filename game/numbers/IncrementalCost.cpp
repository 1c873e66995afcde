/*
 * Prices a level from the cost record; level 0 costs base.
 */
#include "game/numbers/IncrementalCost.h"

#include "game/numbers/CompoundInterest.h"

namespace floorbound {

double IncrementalCost::GetCost(std::int32_t level) const {
    // maxLevel is not applied here.
    return CompoundInterest::Calculate(cost, level);
}

} // namespace floorbound
