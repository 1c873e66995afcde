#pragma once

namespace floorbound {

class Random;

// An authored range of floats; the ends are inclusive.
struct MinMaxFloat {
    float min = 0;
    float max = 0;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("min", min);
        visit("max", max);
    }
    template <class Check> void CheckFields(Check& check) const { check.Ordered("min", min, "max", max); }

    MinMaxFloat() = default;
    MinMaxFloat(float aMin, float aMax) : min(aMin), max(aMax) {}

    // A draw in [min, max] from the shared source; either end can come out.
    float GetRandom(Random& random) const;
    // v limited to [min, max].
    float Clamp(float v) const;
    // min at t ≤ 0, max at t ≥ 1, a straight line between.
    float Lerp(float t) const;
    // Where v lies between min and max, limited to [0, 1]; 0 when min equals max.
    float InverseLerp(float v) const;
    // Whether min ≤ v ≤ max.
    bool CheckBounds(float v) const { return min <= v && v <= max; }
};

} // namespace floorbound
