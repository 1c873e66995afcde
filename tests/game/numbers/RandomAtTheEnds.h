#pragma once

#include "engine/math/Random.h"

#include <cstdint>

namespace floorbound {

// Sources whose next unit draw is exactly 0 or exactly 1, to show that a range includes its ends (an
// end comes out of free draws only once in 2^24). The generator's output is a function of its state
// alone: state 0 gives no bits set, and this state gives every bit set with no rotation.
inline Random LowestUnitDraw() {
    Random random;
    random.RestoreState({0, 1});
    return random;
}

inline Random HighestUnitDraw() {
    Random random;
    random.RestoreState({(std::uint64_t{1} << 59) - (std::uint64_t{1} << 41), 1});
    return random;
}

} // namespace floorbound
