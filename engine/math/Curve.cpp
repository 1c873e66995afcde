#include "engine/math/Curve.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace floorbound {

namespace {

// Orders by time with NaN times last, so that sorting a damaged curve stays a valid strict ordering.
bool EarlierKey(const Keyframe& left, const Keyframe& right) {
    if (std::isnan(left.time)) {
        return false;
    }
    return std::isnan(right.time) || left.time < right.time;
}

} // namespace

float Curve::Evaluate(float time) const {
    if (keys.empty()) {
        return 0;
    }
    assert(std::is_sorted(keys.begin(), keys.end(), EarlierKey) && "Curve keys are not sorted; call Sort()");
    // The first key later than `time`: the segment is the one before it, or an end is clamped.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float at, const Keyframe& key) { return at < key.time; });
    if (next == keys.begin()) {
        return keys.front().value;
    }
    if (next == keys.end()) {
        return keys.back().value;
    }
    const Keyframe& start = *(next - 1);
    const Keyframe& end = *next;
    if (!std::isfinite(start.outTangent) || !std::isfinite(end.inTangent)) {
        return start.value;
    }
    const float duration = end.time - start.time; // > 0: start.time <= time < end.time
    const float s = (time - start.time) / duration;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float startWeight = 2 * s3 - 3 * s2 + 1;
    const float startTangentWeight = s3 - 2 * s2 + s;
    const float endWeight = -2 * s3 + 3 * s2;
    const float endTangentWeight = s3 - s2;
    return startWeight * start.value + startTangentWeight * duration * start.outTangent +
           endWeight * end.value + endTangentWeight * duration * end.inTangent;
}

void Curve::Sort() {
    std::stable_sort(keys.begin(), keys.end(), EarlierKey);
}

Curve Curve::Constant(float value) {
    return Curve{{Keyframe{0, value, 0, 0}}};
}

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    // Keys at the same time make a jump; a slope there would be infinite.
    const float slope = endTime != startTime ? (endValue - startValue) / (endTime - startTime) : 0;
    // Both tangents of both keys carry the slope, so the line survives either key order.
    Curve curve{{Keyframe{startTime, startValue, slope, slope}, Keyframe{endTime, endValue, slope, slope}}};
    curve.Sort();
    return curve;
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    Curve curve{{Keyframe{startTime, startValue, 0, 0}, Keyframe{endTime, endValue, 0, 0}}};
    curve.Sort();
    return curve;
}

} // namespace floorbound
