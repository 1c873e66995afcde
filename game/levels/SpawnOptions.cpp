#include "game/levels/SpawnOptions.h"

#include "game/numbers/WeightedRandom.h"

#include <algorithm>
#include <cstdint>

namespace floorbound {

int ChooseSpawnOption(const std::vector<SpawnOptions>& options, Random& random) {
    std::vector<std::int32_t> weights;
    weights.reserve(options.size());
    for (const SpawnOptions& option : options) {
        // A negative weight would take share from the options after it.
        weights.push_back(std::max(option.spawnProbability, 0));
    }
    return WeightedRandom(std::move(weights), random).Next();
}

} // namespace floorbound
