/*
 * Builds curves from loose keys or as an ease between two points, and reads the end time off the
 * last key.
 */
#include "game/numbers/ScaledCurve.h"

#include <utility>

namespace floorbound {

ScaledCurve::ScaledCurve(std::vector<Keyframe> keyframes) : curve{std::move(keyframes)} {
    // EndTime takes the last key as the latest, which needs sorted keys.
    curve.Sort();
}

ScaledCurve::ScaledCurve(float firstValue, float secondTime, float secondValue)
    : curve(Curve::EaseInOut(0, firstValue, secondTime, secondValue)) {}

float ScaledCurve::EndTime() const {
    return curve.keys.empty() ? 0 : curve.keys.back().time;
}

} // namespace floorbound
