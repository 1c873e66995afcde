/*
 * Samples both curves at the same point and draws between the results.
 */
#include "game/numbers/MinMaxCurve.h"

#include "engine/math/Random.h"

namespace floorbound {

float MinMaxCurve::GetRandom(Random& random, float lerpMinMax) const {
    return random.Range(min.Evaluate(lerpMinMax), max.Evaluate(lerpMinMax));
}

} // namespace floorbound
