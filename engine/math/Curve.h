#pragma once

#include <vector>

namespace floorbound {

// One key of a curve. Tangents are slopes: value units per unit of time.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("time", time);
        visit("value", value);
        visit("inTangent", inTangent);
        visit("outTangent", outTangent);
    }
};

// A keyframed curve: cubic Hermite between neighbouring keys (the earlier key's out-tangent and the later
// key's in-tangent), held at the first and last key's value outside them. One key is a constant; no keys
// evaluate to 0. An infinite tangent makes its segment a step that holds the earlier key's value.
//
// Evaluate expects the keys in time order. Loading through Fields sorts them, so authored curves may list
// keys in any order; code that fills `keys` by hand out of order calls Sort() itself.
struct Curve {
    std::vector<Keyframe> keys;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("keys", keys);
        // Every loader goes through this list, so sorting here covers every authored curve.
        Sort();
    }

    // The curve's value at `time` (seconds or any other unit the owner uses); keys must be sorted.
    float Evaluate(float time) const;
    // Puts the keys in time order; keys at the same time keep their order (a jump between two values).
    void Sort();

    // A single key: `value` everywhere.
    static Curve Constant(float value);
    // A straight line from (startTime, startValue) to (endTime, endValue), held outside them.
    static Curve Linear(float startTime, float startValue, float endTime, float endValue);
    // Two keys with flat tangents: an S-shaped ease from (startTime, startValue) to (endTime, endValue).
    static Curve EaseInOut(float startTime, float startValue, float endTime, float endValue);
};

} // namespace floorbound
