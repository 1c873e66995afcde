/*
 * Converts between a stored fraction and a percentage, and tests the fraction against a random
 * draw.
 */
#include "game/numbers/Percentage.h"

#include "engine/math/Random.h"
#include "game/numbers/Rounding.h"

namespace floorbound {

std::int32_t Percentage::Percent() const {
    return RoundToEven(chance * static_cast<float>(maxPercentage));
}

void Percentage::Percent(std::int32_t v) {
    // 25 of 100 stores 0.25; changing maxPercentage later does not rescale chance.
    chance = static_cast<float>(v) / static_cast<float>(maxPercentage);
}

bool Percentage::Test(Random& random) const {
    return random.Value() * 100 < chance * static_cast<float>(maxPercentage);
}

} // namespace floorbound
