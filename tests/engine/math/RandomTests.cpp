/*
 * Checks the random generator for exact repeatability and for the range and spread of its draws.
 * Every draw moves the generator's state on, so tests that compare two generators must make the
 * same calls in the same order. Seeds are fixed, which means the statistical checks give the same
 * result on each run. Saving and restoring the state must continue the sequence from that very
 * point.
 */
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <climits>
#include <cstdint>
#include <set>

namespace floorbound {
namespace {

// Large enough for the spread checks: a share of one half varies by about 0.008 over 4000 draws,
// well inside the 0.03 allowed.
constexpr int draws = 4000;

TEST(Random, MatchesTheReferenceGenerator) {
    // The published first outputs of PCG32 seeded with (42, 54).
    Random random;
    random.Seed(42, 54);
    for (const std::uint32_t expected :
         {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu}) {
        EXPECT_EQ(random.NextBits(), expected);
    }
}

TEST(Random, SameSeedGivesTheSameDraws) {
    Random first(1234);
    Random second;
    // Seeding later must give the same sequence as passing the seed to the constructor.
    second.Seed(1234);
    Random other(1235);
    int differences = 0;
    for (int index = 0; index < 100; ++index) {
        const float value = first.Value();
        EXPECT_EQ(value, second.Value());
        // Adds 1 when the values differ. A few chance matches are tolerated, hence more than 90 of
        // 100 below.
        differences += value != other.Value();
        EXPECT_EQ(first.Range(-3, 9), second.Range(-3, 9));
        EXPECT_EQ(first.InsideUnitCircle(), second.InsideUnitCircle());
    }
    EXPECT_GT(differences, 90);
}

// Replays depend on these exact values: a change to how draws are made shows up here first.
TEST(Random, DrawsArePinned) {
    // The calls form one sequence, so adding, removing or moving one changes the values after it.
    // The argument types matter too: whole numbers and floats pick different overloads.
    Random random(2024);
    EXPECT_EQ(random.Range(0, 100), 75);
    EXPECT_EQ(random.Range(0, 100), 41);
    EXPECT_EQ(random.Value(), 0.4913882315158844f);
    EXPECT_EQ(random.Range(-5.0f, 5.0f), -2.5115907192230225f);
}

// The second argument is the one left out, whichever is larger: Range(0, 5) gives 0 to 4, and
// Range(5, 0) gives 1 to 5.
TEST(Random, WholeNumberRangeExcludesItsUpperEnd) {
    const struct {
        int a;
        int b;
        int lowest; // inclusive bounds of what may come out
        int highest;
    } cases[] = {
        {0, 5, 0, 4},     {-3, 2, -3, 1}, {0, 1, 0, 0}, {5, 0, 1, 5}, // reversed: (b, a]
        {0, 255, 0, 254},
    };
    Random random(99);
    for (const auto& row : cases) {
        std::set<int> seen;
        for (int index = 0; index < draws; ++index) {
            const int value = random.Range(row.a, row.b);
            ASSERT_GE(value, row.lowest) << row.a << ".." << row.b;
            ASSERT_LE(value, row.highest) << row.a << ".." << row.b;
            seen.insert(value);
        }
        // As many distinct values as the range holds means that each came out at least once. The
        // widest row has 255 values, so each is drawn about 16 times on average.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(row.highest - row.lowest + 1))
            << row.a << ".." << row.b;
    }
}

TEST(Random, WholeNumberRangeHandlesTheWidestSpanAndEqualEnds) {
    Random random(5);
    bool negative = false;
    bool positive = false;
    for (int index = 0; index < 100; ++index) {
        // The distance between these ends is 2³² − 1, too large for an int, so computing the span
        // in int would overflow.
        const int value = random.Range(INT_MIN, INT_MAX);
        EXPECT_NE(value, INT_MAX);
        negative = negative || value < 0;
        positive = positive || value > 0;
    }
    EXPECT_TRUE(negative && positive);

    // Comparing states shows directly that no draw was used up; the returned 3 alone could not.
    const RandomState before = random.SaveState();
    EXPECT_EQ(random.Range(3, 3), 3);
    EXPECT_EQ(random.SaveState(), before) << "equal ends take no draw";
}

// Unlike the whole-number form, either end may come out here, and reversed ends give the same
// interval.
TEST(Random, FloatRangeStaysWithinBothEnds) {
    const struct {
        float a;
        float b;
    } cases[] = {{0, 1}, {-2.5f, 7}, {0.1f, 0.7f}, {2, 1}, {3, 3}};
    Random random(7);
    for (const auto& row : cases) {
        const float lowest = std::min(row.a, row.b);
        const float highest = std::max(row.a, row.b);
        // Each starts at the opposite end, so any draw inside the range can replace it.
        float smallest = highest;
        float largest = lowest;
        for (int index = 0; index < draws; ++index) {
            const float value = random.Range(row.a, row.b);
            ASSERT_GE(value, lowest);
            ASSERT_LE(value, highest);
            smallest = std::min(smallest, value);
            largest = std::max(largest, value);
        }
        // The draws cover the range, not a corner of it.
        EXPECT_LE(smallest, lowest + (highest - lowest) * 0.01f) << row.a << ".." << row.b;
        // For the row with equal ends the margin is 0, so every draw must be exactly 3.
        EXPECT_GE(largest, highest - (highest - lowest) * 0.01f) << row.a << ".." << row.b;
    }
}

TEST(Random, UnitPointsHaveTheRightLengthsAndSpread) {
    Random random(11);
    int circleInsideHalf = 0;
    int ballInsideHalf = 0;
    int upperHemisphere = 0;
    for (int index = 0; index < draws; ++index) {
        const glm::vec2 disc = random.InsideUnitCircle();
        const glm::vec3 ball = random.InsideUnitSphere();
        const glm::vec3 direction = random.OnUnitSphere();
        ASSERT_LE(glm::length(disc), 1.0f);
        ASSERT_LE(glm::length(ball), 1.0f);
        ASSERT_NEAR(glm::length(direction), 1.0f, 1e-6f);
        circleInsideHalf += glm::length(disc) < 0.5f;
        ballInsideHalf += glm::length(ball) < 0.5f;
        upperHemisphere += direction.y > 0;
    }
    // Uniform by area and volume: a quarter of the disc and an eighth of the ball lie within radius 0.5.
    EXPECT_NEAR(circleInsideHalf / double(draws), 0.25, 0.03);
    // Volume grows with the cube of the radius: 0.5³ = 0.125. Picking the radius evenly would give
    // about 0.5 instead.
    EXPECT_NEAR(ballInsideHalf / double(draws), 0.125, 0.03);
    EXPECT_NEAR(upperHemisphere / double(draws), 0.5, 0.03);
}

TEST(Random, RestoredStateReplaysTheSameDraws) {
    Random random(3);
    // Moves past the start, so the saved state lies in the middle of a sequence and is not just a
    // fresh seed.
    random.Value();
    const RandomState saved = random.SaveState();
    const float first = random.Value();
    const int second = random.Range(0, 1000);
    const glm::vec3 third = random.OnUnitSphere();

    // Seeded differently on purpose: the draws can match only if RestoreState replaces the whole
    // state.
    Random replay(77);
    replay.RestoreState(saved);
    EXPECT_EQ(replay.Value(), first);
    EXPECT_EQ(replay.Range(0, 1000), second);
    EXPECT_EQ(replay.OnUnitSphere(), third);
}

} // namespace
} // namespace floorbound
