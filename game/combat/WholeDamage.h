#pragma once

#include <cmath>
#include <limits>

namespace floorbound {

// `value` rounded down to whole damage points, held within the int range (NaN gives 0).
inline int FloorDamage(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    const double floored = std::floor(value);
    if (floored >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (floored <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(floored);
}

} // namespace floorbound
