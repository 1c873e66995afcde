#include "game/numbers/MutatingFloat.h"
#include "game/numbers/MutatingInt.h"

#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace floorbound {
namespace {

// A copy of a source continues its sequence on its own: it shows which target the next draw picks.
float NextTarget(const Random& random, const MinMaxFloat& range) {
    Random copy = random;
    return range.GetRandom(copy);
}

TEST(MutatingFloat, MutateMovesTheShareOfTheWayToADrawnTarget) {
    const struct {
        const char* name;
        float mutation;
        float share; // of the way to the target actually moved
    } cases[] = {
        {"all the way", 1, 1},
        {"half way", 0.5f, 0.5f},
        {"limited to all the way", 3, 1},
        {"limited to standing still", -1, 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        MutatingFloat wandering(10, 20, row.mutation);
        wandering.value = 4;
        Random random(8);
        const float target = NextTarget(random, wandering.range);
        EXPECT_FLOAT_EQ(wandering.Mutate(random), 4 + (target - 4) * row.share);
        EXPECT_FLOAT_EQ(wandering.GetValue(), 4 + (target - 4) * row.share);
        EXPECT_TRUE(std::isnan(wandering.newValue)) << "Mutate leaves the goal alone";
    }
}

TEST(MutatingFloat, MutateGoalDrawsAGoalAndKeepsTheValue) {
    MutatingFloat wandering(10, 20, 0.5f);
    wandering.value = 4;
    Random random(9);
    const float target = NextTarget(random, wandering.range);
    wandering.MutateGoal(random);
    EXPECT_FLOAT_EQ(wandering.newValue, 4 + (target - 4) * 0.5f);
    EXPECT_EQ(static_cast<float>(wandering), 4);
}

TEST(MutatingFloat, MutateOverTimeStartsWanderingBeforeAnyGoalExists) {
    MutatingFloat wandering(10, 20);
    wandering.speed = 2;
    Random random(10);
    const float goal = NextTarget(random, wandering.range);

    // The first call draws the goal and already moves: at most speed × frame time.
    EXPECT_FLOAT_EQ(wandering.MutateOverTime(random, 0.5f), 1);
    EXPECT_FLOAT_EQ(wandering.newValue, goal);

    // Closer than one step it lands exactly on the goal; the next call draws a new one.
    wandering.value = goal - 0.5f;
    EXPECT_EQ(wandering.MutateOverTime(random, 0.5f), goal);
    const float nextGoal = NextTarget(random, wandering.range);
    wandering.MutateOverTime(random, 0.5f);
    EXPECT_FLOAT_EQ(wandering.newValue, nextGoal);
    EXPECT_FLOAT_EQ(std::fabs(wandering.value - goal), std::fmin(1.0f, std::fabs(nextGoal - goal)));
}

TEST(MutatingInt, MutateStepsAtMostMutationStepTowardsDrawsInTheRange) {
    MutatingInt wandering(10, 20);
    Random random(11);
    // From 0 every draw lies above, so each mutation climbs one step.
    for (int expected = 1; expected <= 10; ++expected) {
        EXPECT_EQ(wandering.Mutate(random), expected);
    }
    for (int index = 0; index < 2000; ++index) {
        const int before = wandering;
        wandering.Mutate(random);
        ASSERT_LE(std::abs(wandering.GetValue() - before), 1);
        ASSERT_GE(wandering.GetValue(), 10);
        ASSERT_LE(wandering.GetValue(), 19) << "the upper end of the range is never drawn";
    }
}

TEST(MutatingInt, ALargeStepTakesTheDrawItself) {
    MutatingInt wandering(0, 3, 100);
    Random random(12);
    bool sawEachValue[3] = {};
    for (int index = 0; index < 500; ++index) {
        const int value = wandering.Mutate(random);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 3);
        sawEachValue[value] = true;
    }
    EXPECT_TRUE(sawEachValue[0] && sawEachValue[1] && sawEachValue[2]);
}

} // namespace
} // namespace floorbound
