/*
 * Draws from, limits to and maps across a float range, holding interpolation fractions to [0, 1].
 */
#include "game/numbers/MinMaxFloat.h"

#include "engine/math/Random.h"
#include "game/numbers/Rounding.h"

namespace floorbound {

float MinMaxFloat::GetRandom(Random& random) const {
    return random.Range(min, max);
}

float MinMaxFloat::Clamp(float v) const {
    return LimitTo(v, min, max);
}

float MinMaxFloat::Lerp(float t) const {
    return min + (max - min) * LimitTo(t, 0.0f, 1.0f);
}

float MinMaxFloat::InverseLerp(float v) const {
    // Equal ends would divide by zero below.
    if (min == max) {
        return 0;
    }
    // In 10..20, 15 gives 0.5.
    return LimitTo((v - min) / (max - min), 0.0f, 1.0f);
}

} // namespace floorbound
