/*
 * Checks a chance stored as a fraction and a chooser that picks an index by integer weights. The
 * sources start from fixed seeds or states, so the sampled counts repeat from run to run. Hard
 * rules, such as a zero weight never being chosen, are asserted exactly, while shares are compared
 * within a tolerance. Saved generator states show whether a call took a draw, and from which
 * source.
 */
#include "game/numbers/Percentage.h"
#include "game/numbers/WeightedRandom.h"

#include "engine/core/DevLog.h"
#include "engine/core/EngineLog.h"
#include "tests/game/numbers/RandomAtTheEnds.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace floorbound {
namespace {

TEST(Percentage, PercentReadsRoundedHalvesToEvenAndWritesTheFraction) {
    EXPECT_EQ(Percentage().Percent(), 50);
    EXPECT_FLOAT_EQ(Percentage(50).chance, 0.5f);
    EXPECT_EQ(Percentage(50).Percent(), 50);
    EXPECT_EQ(Percentage(7).Percent(), 7);

    const struct {
        std::int32_t maxPercentage;
        float chance;
        std::int32_t percent;
    } cases[] = {
        {100, 0.125f, 12}, // 12.5 goes to the even 12
        {4, 0.625f, 2},    // 2.5 goes to the even 2
        {4, 0.875f, 4},    // 3.5 goes to the even 4
        {1000, 0.5f, 500},
    };
    for (const auto& row : cases) {
        Percentage percentage;
        percentage.maxPercentage = row.maxPercentage;
        percentage.chance = row.chance;
        EXPECT_EQ(percentage.Percent(), row.percent) << row.chance << " of " << row.maxPercentage;
    }

    Percentage perMille;
    perMille.maxPercentage = 1000;
    // With an argument the call sets the chance: 250 of 1000 stores 0.25. The maximum has to be
    // set first, because the division uses it.
    perMille.Percent(250);
    EXPECT_FLOAT_EQ(perMille.chance, 0.25f);
}

int Passes(const Percentage& percentage, int draws) {
    Random random(21);
    int passes = 0;
    for (int index = 0; index < draws; ++index) {
        passes += percentage.Test(random) ? 1 : 0;
    }
    return passes;
}

TEST(Percentage, TestPassesWithTheChance) {
    // A draw of exactly 0 is the case where comparing with <= instead of < would let a zero chance
    // pass, and the 2000 seeded draws below could easily miss it.
    Random lowest = LowestUnitDraw();
    EXPECT_FALSE(Percentage(0).Test(lowest)) << "0 never passes, not even on the lowest draw";
    EXPECT_EQ(Passes(Percentage(0), 2000), 0);
    // The standard deviation here is about 46 passes, so 200 allows a little over four of them.
    EXPECT_NEAR(Passes(Percentage(30), 10000), 3000, 200);
    EXPECT_EQ(Passes(Percentage(100), 2000), 2000);
}

struct WeightsCase {
    const char* name;
    std::vector<std::int32_t> weights;
    // Each share is the weight over the sum, so {0, 3, 1} gives 0, 3/4 and 1/4. It needs as many
    // entries as weights, since one index reads both.
    std::vector<double> shares;
};

TEST(WeightedRandom, ChoosesEachIndexByItsShareOfTheWeights) {
    const std::vector<WeightsCase> cases{
        {"zero weights never come out", {0, 3, 1}, {0, 0.75, 0.25}},
        {"equal weights", {1, 1, 1, 1}, {0.25, 0.25, 0.25, 0.25}},
        {"zeros between", {2, 0, 2, 4}, {0.25, 0, 0.25, 0.5}},
        {"a single weight", {5}, {1}},
    };
    constexpr int draws = 20000;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        Random random(31);
        WeightedRandom weighted(row.weights, random);
        std::vector<int> counts(row.weights.size());
        for (int index = 0; index < draws; ++index) {
            const int chosen = weighted.Next();
            // These must be ASSERTs: a result of -1 would otherwise be cast to a huge index and
            // write outside counts.
            ASSERT_GE(chosen, 0);
            ASSERT_LT(chosen, static_cast<int>(counts.size()));
            ++counts[static_cast<std::size_t>(chosen)];
        }
        for (std::size_t index = 0; index < counts.size(); ++index) {
            if (row.shares[index] == 0) {
                EXPECT_EQ(counts[index], 0) << "index " << index;
            } else {
                EXPECT_NEAR(counts[index] / static_cast<double>(draws), row.shares[index], 0.015)
                    << "index " << index;
            }
        }
    }
}

TEST(WeightedRandom, NothingToChooseGivesMinusOneWithoutADraw) {
    Random random(32);
    WeightedRandom weighted({0, 0, 0}, random);
    // Saved before the first Next and before the second chooser exists, so the final comparison
    // covers both draws and that construction.
    const RandomState before = random.SaveState();
    EXPECT_EQ(weighted.Next(), -1);
    WeightedRandom empty({}, random);
    EXPECT_EQ(empty.Next(), -1);
    EXPECT_EQ(random.SaveState(), before);
}

TEST(WeightedRandom, NewWeightsAndSourceReplaceTheOldOnes) {
    Random first(33);
    Random second(34);
    WeightedRandom weighted({1, 0}, first);
    EXPECT_EQ(weighted.totalValue, 1);
    weighted.SetNewWeights({0, 0, 7});
    EXPECT_EQ(weighted.totalValue, 7);
    EXPECT_EQ(weighted.Next(), 2);

    weighted.SetNewRandom(second);
    const RandomState firstBefore = first.SaveState();
    const RandomState secondBefore = second.SaveState();
    // The value doesn't matter here, only which source's state moves.
    weighted.Next();
    EXPECT_EQ(first.SaveState(), firstBefore);
    EXPECT_NE(second.SaveState(), secondBefore);
}

TEST(WeightedRandom, WeightsBeyondA32BitSumAreHeldAtTheLargestSum) {
    const bool wasEnabled = DevLog::Enabled();
    // Enabled before the chooser is built, because construction already sums the weights and logs.
    // The old setting is restored before the ASSERT below, which can leave the test early.
    DevLog::SetEnabled(true);
    ScopedLogCapture log;
    Random random(35);
    WeightedRandom weighted({INT_MAX, INT_MAX}, random);
    DevLog::SetEnabled(wasEnabled);

    EXPECT_EQ(weighted.totalValue, INT_MAX);
    EXPECT_TRUE(log.Contains("more than a 32-bit sum holds"));
    for (int index = 0; index < 100; ++index) {
        // The first weight alone fills the held sum of INT_MAX, so no draw reaches index 1.
        ASSERT_EQ(weighted.Next(), 0);
    }
}

} // namespace
} // namespace floorbound
