/*
 * Draws indexes by weight: a random number below the cached sum is used up by subtracting the
 * weights in order, and the weight that takes it below zero is chosen.
 */
#include "game/numbers/WeightedRandom.h"

#include "engine/core/DevLog.h"
#include "engine/math/Random.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <utility>

namespace floorbound {

WeightedRandom::WeightedRandom(std::vector<std::int32_t> weights, Random& random) : _random(&random) {
    SetNewWeights(std::move(weights));
}

void WeightedRandom::SetNewWeights(std::vector<std::int32_t> newWeights) {
    _weights = std::move(newWeights);
    // The 64-bit start value makes accumulate add in 64 bits; a plain 0 would add in int and could
    // overflow before the check.
    const std::int64_t sum = std::accumulate(_weights.begin(), _weights.end(), std::int64_t{0});
    using Limits = std::numeric_limits<std::int32_t>;
    if (sum > Limits::max()) {
        DevLog::LogError("WeightedRandom: the weights add up to {0}, more than a 32-bit sum holds", sum);
    }
    totalValue = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, Limits::min(), Limits::max()));
}

int WeightedRandom::Next() {
    if (totalValue <= 0) {
        return -1;
    }
    // In 64 bits: with negative weights among the others the running remainder could leave 32 bits.
    std::int64_t remaining = _random->Range(0, totalValue);
    // With weights 2, 0, 3 a draw of 2 leaves 0, 0, then -3, so index 2 comes out; a zero weight
    // cannot cross below zero.
    for (std::size_t index = 0; index < _weights.size(); ++index) {
        remaining -= _weights[index];
        if (remaining < 0) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

} // namespace floorbound
