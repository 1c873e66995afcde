#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace floorbound {

// x rounded to the nearest whole number with halves going to the even neighbour (2.5 gives 2, 3.5 gives
// 4), the rounding that tuning values and percentages are defined with. Beyond the 32-bit range the
// nearest limit comes out and NaN gives 0, so no input reaches an undefined conversion.
inline std::int32_t RoundToEven(double x) {
    using Limits = std::numeric_limits<std::int32_t>;
    if (std::isnan(x)) {
        return 0;
    }
    // nearbyint rounds halves to even in the default rounding mode, which the game never changes.
    const double rounded = std::nearbyint(x);
    if (rounded >= static_cast<double>(Limits::max())) {
        return Limits::max();
    }
    if (rounded <= static_cast<double>(Limits::min())) {
        return Limits::min();
    }
    return static_cast<std::int32_t>(rounded);
}

// v limited to [lowest, highest]. Unlike std::clamp an inverted range is allowed: lowest is checked
// first, so it wins when lowest > highest.
template <class Number> constexpr Number LimitTo(Number v, Number lowest, Number highest) {
    if (v < lowest) {
        return lowest;
    }
    if (v > highest) {
        return highest;
    }
    return v;
}

} // namespace floorbound
