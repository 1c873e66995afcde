#pragma once

#include "game/numbers/MinMaxInt.h"

#include <cstdint>

namespace floorbound {

class Random;

// A whole number that wanders randomly inside a range, by at most mutationStep a mutation.
struct MutatingInt {
    MinMaxInt range;
    std::int32_t mutationStep = 1; // the largest change of one mutation
    std::int32_t value = 0;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("range", range);
        visit("mutationStep", mutationStep);
        visit("value", value);
    }

    MutatingInt() = default;
    MutatingInt(std::int32_t aMin, std::int32_t aMax) : range(aMin, aMax) {}
    MutatingInt(std::int32_t aMin, std::int32_t aMax, std::int32_t aMaxStep)
        : range(aMin, aMax), mutationStep(aMaxStep) {}

    std::int32_t GetValue() const { return value; }
    operator std::int32_t() const { return value; }

    // Draws a number in [range.min, range.max) and moves value to it, but by no more than mutationStep.
    std::int32_t Mutate(Random& random);
};

} // namespace floorbound
