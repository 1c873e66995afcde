#pragma once

#include "engine/math/Curve.h"

#include <vector>

namespace floorbound {

// A curve times a factor; effects scale an emitted amount with it.
struct ScaledCurve {
    float scale = 1;
    Curve curve = Curve::Linear(0, 1, 1, 0);

    template <class Visitor> void Fields(Visitor& visit) {
        visit("scale", scale);
        visit("curve", curve);
    }

    ScaledCurve() = default;
    // The curve made of the keys, in any order.
    explicit ScaledCurve(std::vector<Keyframe> keyframes);
    // From (0, firstValue) to (secondTime, secondValue), flat at both keys.
    ScaledCurve(float firstValue, float secondTime, float secondValue);

    float Evaluate(float time) const { return curve.Evaluate(time) * scale; }
    // The time of the last key; 0 for a curve without keys.
    float EndTime() const;
};

} // namespace floorbound
