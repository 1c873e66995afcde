#pragma once

#include <cstdint>

namespace floorbound {

class Random;

// An authored range of whole numbers. Draws exclude max unless they say otherwise.
struct MinMaxInt {
    std::int32_t min = 0;
    std::int32_t max = 0;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("min", min);
        visit("max", max);
    }
    template <class Check> void CheckFields(Check& check) const { check.Ordered("min", min, "max", max); }

    MinMaxInt() = default;
    MinMaxInt(std::int32_t aMin, std::int32_t aMax) : min(aMin), max(aMax) {}

    // A draw in [min, max) from the shared source: max never comes out; min when the ends are equal.
    std::int32_t GetRandom(Random& random) const;
    // A draw in [min, max], so max can come out.
    std::int32_t GetRandomInclusive(Random& random) const;
    // v limited to [min, max].
    std::int32_t Clamp(std::int32_t v) const;
    // min + (max − min) × t in floats with t not limited, rounded halves to even, then limited to the
    // range: Lerp(0.25) of 0..10 is 2.
    std::int32_t Lerp(float t) const;
    // Whether min ≤ v ≤ max.
    bool CheckBounds(std::int32_t v) const { return min <= v && v <= max; }
};

} // namespace floorbound
