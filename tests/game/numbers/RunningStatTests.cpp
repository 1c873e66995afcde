/*
 * Feeds known values one at a time into a running statistic and compares count, mean and spread
 * with hand-computed results, for ordinary data, too few values, values far from zero and reuse
 * after clearing.
 */
#include "game/numbers/RunningStat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

namespace floorbound {
namespace {

RunningStat Pushed(std::initializer_list<double> values) {
    RunningStat stat;
    for (const double value : values) {
        stat.Push(value);
    }
    return stat;
}

TEST(RunningStat, MeanAndSampleVarianceOfThePushedValues) {
    const RunningStat stat = Pushed({2, 4, 4, 4, 5, 5, 7, 9});
    EXPECT_EQ(stat.NumDataValues(), 8);
    EXPECT_DOUBLE_EQ(stat.Mean(), 5);
    // The squared distances from the mean 5 add up to 9 + 1 + 1 + 1 + 4 + 16 = 32; the sample
    // variance divides by 8 - 1 = 7.
    EXPECT_DOUBLE_EQ(stat.Variance(), 32.0 / 7);
    EXPECT_DOUBLE_EQ(stat.StandardDeviation(), std::sqrt(32.0 / 7));
}

TEST(RunningStat, FewerThanTwoValuesHaveNoVariance) {
    const RunningStat empty;
    EXPECT_EQ(empty.Mean(), 0);
    EXPECT_EQ(empty.Variance(), 0);
    const RunningStat one = Pushed({-3.5});
    EXPECT_EQ(one.NumDataValues(), 1);
    EXPECT_EQ(one.Mean(), -3.5);
    EXPECT_EQ(one.Variance(), 0);
    EXPECT_EQ(one.StandardDeviation(), 0);
}

// Summing squares directly loses every digit here; the running form keeps them.
TEST(RunningStat, StaysAccurateFarFromZero) {
    const RunningStat stat = Pushed({1e9 + 4, 1e9 + 7, 1e9 + 13, 1e9 + 16});
    EXPECT_DOUBLE_EQ(stat.Mean(), 1e9 + 10);
    // Distances of -6, -3, 3 and 6 from the mean give 90 / 3 = 30.
    EXPECT_NEAR(stat.Variance(), 30, 1e-6);
}

TEST(RunningStat, ClearStartsAfresh) {
    RunningStat stat = Pushed({100, 200, 300});
    stat.Clear();
    EXPECT_EQ(stat.NumDataValues(), 0);
    EXPECT_EQ(stat.Mean(), 0);
    stat.Push(1);
    stat.Push(3);
    EXPECT_DOUBLE_EQ(stat.Mean(), 2);
    // (1 + 1) / 1 = 2 comes out only if nothing of 100, 200 and 300 is left behind.
    EXPECT_DOUBLE_EQ(stat.Variance(), 2);
}

} // namespace
} // namespace floorbound
