#pragma once

#include "game/numbers/CompoundInterestData.h"

#include <cstdint>
#include <string>

namespace floorbound {

// A named price that grows with each level bought, up to maxLevel.
struct IncrementalCost {
    std::string name;
    CompoundInterestData cost;
    std::int32_t maxLevel = 25;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("name", name);
        visit("cost", cost);
        visit("maxLevel", maxLevel);
    }

    // The price of `level`, by the cost record's formula.
    double GetCost(std::int32_t level) const;
    // Bound to a tuning-editor button; there is nothing to try out yet.
    void Test() {}
};

} // namespace floorbound
