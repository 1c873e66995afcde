#pragma once

#include "game/numbers/MinMaxFloat.h"

#include <limits>

namespace floorbound {

class Random;

// A float that wanders randomly inside a range: each mutation moves it part of the way towards a target
// drawn from the range, at once (Mutate) or gradually over time (MutateOverTime).
struct MutatingFloat {
    MinMaxFloat range;
    float mutation = 1; // the share of the way to the target one mutation moves, 0 to 1
    float value = 0;
    float speed = 1; // units per second of the timed mutation

    template <class Visitor> void Fields(Visitor& visit) {
        visit("range", range);
        visit("mutation", mutation);
        visit("value", value);
        visit("speed", speed);
    }

    // The goal the timed mutation moves towards; drawn at run time, so it is not authored. Not a number
    // until the first goal is drawn.
    float newValue = std::numeric_limits<float>::quiet_NaN();

    MutatingFloat() = default;
    MutatingFloat(float aMin, float aMax) : range(aMin, aMax) {}
    MutatingFloat(float aMin, float aMax, float aStepFactor) : range(aMin, aMax), mutation(aStepFactor) {}

    float GetValue() const { return value; }
    operator float() const { return value; }

    // Moves value towards a target drawn in range by the share `mutation` (limited to [0, 1]).
    float Mutate(Random& random);
    // Draws a new goal the same way, starting from value; value itself stays.
    void MutateGoal(Random& random);
    // Moves value towards the goal by at most speed × deltaTime (seconds), landing on it exactly when
    // closer than that. A new goal is drawn first when value has reached the goal, and also when no goal
    // has been drawn yet, so the first call already starts wandering.
    float MutateOverTime(Random& random, float deltaTime);

private:
    // value moved towards a fresh target by the share `mutation`.
    float Step(Random& random) const;
};

} // namespace floorbound
