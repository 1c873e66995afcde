/*
 * Checks drawing, clamping and interpolation on float, integer and curve ranges, and evaluation of
 * a scaled curve. Sources fixed at the lowest and highest unit draw test the ends exactly, and
 * longer seeded runs test that nothing falls outside. The types differ at the upper end: float
 * draws include it, while plain integer draws leave it out.
 */
#include "game/numbers/MinMaxCurve.h"
#include "game/numbers/MinMaxFloat.h"
#include "game/numbers/MinMaxInt.h"
#include "game/numbers/ScaledCurve.h"

#include "tests/game/numbers/RandomAtTheEnds.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace floorbound {
namespace {

constexpr int draws = 2000;

TEST(MinMaxFloat, DrawsIncludeBothEnds) {
    const MinMaxFloat range(1, 2);
    Random lowest = LowestUnitDraw();
    Random highest = HighestUnitDraw();
    EXPECT_EQ(range.GetRandom(lowest), 1.0f);
    EXPECT_EQ(range.GetRandom(highest), 2.0f);

    Random random(3);
    for (int index = 0; index < draws; ++index) {
        const float value = range.GetRandom(random);
        ASSERT_TRUE(range.CheckBounds(value)) << value;
    }
}

TEST(MinMaxFloat, ClampAndInverseLerpLimitToTheRange) {
    const struct {
        const char* name;
        MinMaxFloat range;
        float v;
        float clamp;
        float inverseLerp;
    } cases[] = {
        {"inside", {2, 6}, 3, 3, 0.25f},
        {"below", {2, 6}, -1, 2, 0},
        {"above", {2, 6}, 8, 6, 1},
        {"empty range", {2, 2}, 5, 2, 0},
        {"falling range", {6, 2}, 5, 6, 0.25f},
    };
    // InverseLerp is (v - min) / (max - min), so 3 in 2..6 gives 0.25, and the falling 6..2 gives
    // (5 - 6) / (2 - 6) = 0.25 as well. The empty range would divide by zero and has to give 0.
    // Clamp tests the lower end first, so 5 in the falling range becomes 6.
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_FLOAT_EQ(row.range.Clamp(row.v), row.clamp);
        EXPECT_FLOAT_EQ(row.range.InverseLerp(row.v), row.inverseLerp);
    }
    EXPECT_TRUE(MinMaxFloat(2, 6).CheckBounds(2));
    EXPECT_TRUE(MinMaxFloat(2, 6).CheckBounds(6));
    EXPECT_FALSE(MinMaxFloat(2, 6).CheckBounds(6.001f));
}

TEST(MinMaxFloat, LerpLimitsT) {
    const MinMaxFloat range(2, 6);
    EXPECT_FLOAT_EQ(range.Lerp(0.25f), 3);
    EXPECT_FLOAT_EQ(range.Lerp(-1), 2);
    EXPECT_FLOAT_EQ(range.Lerp(3), 6);
    // A falling range interpolates downwards: 6 + (2 - 6) * 0.25 = 5.
    EXPECT_FLOAT_EQ(MinMaxFloat(6, 2).Lerp(0.25f), 5);
}

// The values each draw can give, over many draws with a fixed seed.
template <class Draw> std::set<int> Outcomes(Draw draw) {
    // Each call starts a new source, so every range meets the same sequence whatever ran before
    // it.
    Random random(17);
    std::set<int> seen;
    for (int index = 0; index < draws; ++index) {
        seen.insert(draw(random));
    }
    return seen;
}

TEST(MinMaxInt, DrawsExcludeTheUpperEndUnlessInclusive) {
    const MinMaxInt range(2, 5);
    // Comparing whole sets checks two things at once: no value outside the range came out, and
    // each value inside it did.
    EXPECT_EQ(Outcomes([&](Random& random) { return range.GetRandom(random); }), (std::set<int>{2, 3, 4}));
    EXPECT_EQ(Outcomes([&](Random& random) { return range.GetRandomInclusive(random); }),
              (std::set<int>{2, 3, 4, 5}));

    // With equal ends the half-open range holds no values, yet the plain draw still has to return
    // the lower end.
    const MinMaxInt single(3, 3);
    EXPECT_EQ(Outcomes([&](Random& random) { return single.GetRandom(random); }), (std::set<int>{3}));
    EXPECT_EQ(Outcomes([&](Random& random) { return single.GetRandomInclusive(random); }),
              (std::set<int>{3}));

    // The inclusive draw up to the largest int must not overflow on its way.
    const MinMaxInt top(INT_MAX - 1, INT_MAX);
    EXPECT_EQ(Outcomes([&](Random& random) { return top.GetRandomInclusive(random); }),
              (std::set<int>{INT_MAX - 1, INT_MAX}));
}

TEST(MinMaxInt, LerpRoundsHalvesToEvenThenClamps) {
    const struct {
        MinMaxInt range;
        float t;
        int expected;
    } cases[] = {
        {{0, 10}, 0.25f, 2},                        // 2.5 goes to the even 2
        {{0, 10}, 0.75f, 8},                        // 7.5 goes to the even 8
        {{0, 2}, 0.25f, 0},                         // 0.5 goes to the even 0
        {{0, 2}, 0.75f, 2},                         // 1.5 goes to the even 2
        {{1, 4}, 0.5f, 2},                          // 2.5 goes to the even 2
        {{0, 10}, 0.125f, 1},                       // 1.25 goes to the nearest
        {{0, 10}, 1.5f, 10},                        // t is not limited, the result is
        {{0, 10}, -1, 0},     {{10, 0}, 0.25f, 10}, // a falling range clamps to its first end
    };
    for (const auto& row : cases) {
        // Rounding comes before the clamp. The falling 10..0 at 0.25 gives 7.5, rounds to 8, and
        // is then raised to its first end, 10; 0..10 at 1.5 gives 15 and is cut to 10.
        EXPECT_EQ(row.range.Lerp(row.t), row.expected)
            << row.range.min << ".." << row.range.max << " at " << row.t;
    }
}

TEST(MinMaxInt, ClampAndBounds) {
    const MinMaxInt range(-3, 7);
    EXPECT_EQ(range.Clamp(-10), -3);
    EXPECT_EQ(range.Clamp(4), 4);
    EXPECT_EQ(range.Clamp(9), 7);
    // The upper end counts as inside here, although GetRandom never draws it.
    EXPECT_TRUE(range.CheckBounds(7));
    EXPECT_FALSE(range.CheckBounds(8));
}

TEST(MinMaxCurve, DrawsBetweenBothCurvesAtTheGivenTime) {
    MinMaxCurve curves;
    curves.min = Curve::Linear(0, 0, 1, 10);
    curves.max = Curve::Linear(0, 10, 1, 20);
    Random lowest = LowestUnitDraw();
    Random highest = HighestUnitDraw();
    // At time 0.5 the curves stand at 5 and 15, and the two extreme draws have to return exactly
    // those bounds.
    EXPECT_FLOAT_EQ(curves.GetRandom(lowest, 0.5f), 5);
    EXPECT_FLOAT_EQ(curves.GetRandom(highest, 0.5f), 15);

    Random random(5);
    for (int index = 0; index < draws; ++index) {
        const float value = curves.GetRandom(random, 1);
        // At time 1 the lower curve has reached 10 and the upper one 20.
        ASSERT_GE(value, 10);
        ASSERT_LE(value, 20);
    }
}

TEST(ScaledCurve, EvaluatesTheCurveTimesItsScale) {
    ScaledCurve falling;
    // The default curve falls in a straight line from 1 at time 0 to 0 at time 1, with a scale of
    // 1.
    EXPECT_FLOAT_EQ(falling.Evaluate(0), 1);
    EXPECT_FLOAT_EQ(falling.Evaluate(0.25f), 0.75f);
    EXPECT_FLOAT_EQ(falling.EndTime(), 1);
    falling.scale = 4;
    EXPECT_FLOAT_EQ(falling.Evaluate(0.25f), 3);
    EXPECT_FLOAT_EQ(falling.Evaluate(2), 0) << "held at the last key";

    // The arguments are the start value, the end time and the end value. Halfway through, at time
    // 2, the eased curve passes the middle value, (2 + 10) / 2 = 6.
    const ScaledCurve flat(2, 4, 10);
    EXPECT_FLOAT_EQ(flat.Evaluate(0), 2);
    EXPECT_FLOAT_EQ(flat.Evaluate(2), 6) << "flat tangents ease symmetrically";
    EXPECT_FLOAT_EQ(flat.Evaluate(4), 10);
    EXPECT_FLOAT_EQ(flat.EndTime(), 4);

    // The keys are given out of time order. An end time of 3 shows they get sorted, since the last
    // key as written lies at 1; before the first key its value 5 is held.
    const ScaledCurve unordered(std::vector<Keyframe>{{3, 0, 0, 0}, {1, 5, 0, 0}});
    EXPECT_FLOAT_EQ(unordered.EndTime(), 3);
    EXPECT_FLOAT_EQ(unordered.Evaluate(0), 5);

    // Without keys there is no last key to read, so the end time has to fall back to 0.
    EXPECT_FLOAT_EQ(ScaledCurve(std::vector<Keyframe>{}).EndTime(), 0);
}

} // namespace
} // namespace floorbound
