/*
 * Draws from, limits to and interpolates across an integer range; the inclusive draw works around
 * an integer Range that leaves out its upper end.
 */
#include "game/numbers/MinMaxInt.h"

#include "engine/math/Random.h"
#include "game/numbers/Rounding.h"

#include <limits>

namespace floorbound {

std::int32_t MinMaxInt::GetRandom(Random& random) const {
    return random.Range(min, max);
}

std::int32_t MinMaxInt::GetRandomInclusive(Random& random) const {
    using Limits = std::numeric_limits<std::int32_t>;
    if (max < Limits::max()) {
        return random.Range(min, max + 1);
    }
    // max + 1 would overflow: draw the same span shifted down by one.
    if (min > Limits::min()) {
        // Range yields min - 1 to max - 1 here, and adding 1 afterwards restores min to max.
        return random.Range(min - 1, max) + 1;
    }
    // The range spans the whole 32-bit type, so raw bits serve as the draw.
    return static_cast<std::int32_t>(random.NextBits());
}

std::int32_t MinMaxInt::Clamp(std::int32_t v) const {
    return LimitTo(v, min, max);
}

std::int32_t MinMaxInt::Lerp(float t) const {
    const float lowest = static_cast<float>(min);
    const float highest = static_cast<float>(max);
    return Clamp(RoundToEven(lowest - lowest * t + highest * t));
}

} // namespace floorbound
