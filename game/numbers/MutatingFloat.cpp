/*
 * Moves a value part of the way to a random target. Step only computes the result: Mutate stores
 * it in value at once, while MutateGoal stores it in newValue for MutateOverTime to approach.
 */
#include "game/numbers/MutatingFloat.h"

#include "game/numbers/Rounding.h"

#include <cmath>

namespace floorbound {

float MutatingFloat::Step(Random& random) const {
    const float target = range.GetRandom(random);
    // From 2 towards 10 with mutation 0.25 this gives 4.
    return value + (target - value) * LimitTo(mutation, 0.0f, 1.0f);
}

float MutatingFloat::Mutate(Random& random) {
    value = Step(random);
    return value;
}

void MutatingFloat::MutateGoal(Random& random) {
    newValue = Step(random);
}

float MutatingFloat::MutateOverTime(Random& random, float deltaTime) {
    // NaN equals nothing, so an undrawn goal needs its own test.
    if (std::isnan(newValue) || value == newValue) {
        MutateGoal(random);
    }
    const float largestStep = speed * deltaTime;
    const float remaining = newValue - value;
    // Landing exactly lets the equality test above succeed on the next call.
    if (std::fabs(remaining) <= largestStep) {
        value = newValue;
    } else {
        value += remaining > 0 ? largestStep : -largestStep;
    }
    return value;
}

} // namespace floorbound
