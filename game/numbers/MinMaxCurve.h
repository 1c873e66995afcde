#pragma once

#include "engine/math/Curve.h"

namespace floorbound {

class Random;

// Two authored curves bounding a random value that changes along the curves' time.
struct MinMaxCurve {
    Curve min;
    Curve max;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("min", min);
        visit("max", max);
    }

    // A draw between the two curves at lerpMinMax, both ends included.
    float GetRandom(Random& random, float lerpMinMax) const;
};

} // namespace floorbound
