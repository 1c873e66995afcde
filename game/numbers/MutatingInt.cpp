#include "game/numbers/MutatingInt.h"

#include "engine/math/Random.h"
#include "game/numbers/Rounding.h"

namespace floorbound {

std::int32_t MutatingInt::Mutate(Random& random) {
    const std::int64_t target = range.GetRandom(random);
    // In 64 bits, so a step reaching past the ends of the 32-bit range cannot overflow.
    const std::int64_t current = value;
    value = static_cast<std::int32_t>(LimitTo(target, current - mutationStep, current + mutationStep));
    return value;
}

} // namespace floorbound
