/*
 * Checks the curve that turns a level into a multiplier, along with its milestone lookup, progress
 * and upgrade limit. Most tests share the curve from TwoMilestones, changing a copy where they
 * need a broken or limited one. Curves without milestones are covered separately, since each query
 * has its own answer for them.
 */
#include "game/numbers/MilestoneConfiguration.h"

#include <gtest/gtest.h>

#include <cmath>

namespace floorbound {
namespace {

// Milestones 5 and 10, increases 0.1 and 0.2, bonuses 0.5 and 1.0, then 0.05 a level, from 1.
MilestoneConfiguration TwoMilestones() {
    MilestoneConfiguration curve;
    curve.milestoneLevels = {5, 10};
    curve.increaseValues = {0.1f, 0.2f};
    curve.bonusIncrease = {0.5f, 1.0f};
    curve.infiniteIncrease = 0.05f;
    curve.baseValue = 1;
    return curve;
}

TEST(MilestoneConfiguration, MultiplierAddsEachLevelsIncreaseAndTheBonusAtEachMilestone) {
    struct Case {
        int level;
        float multiplier;
    };
    // Level 5 is 1 + 5 × 0.1 plus the bonus 0.5, so 2.0. Level 10 adds 5 × 0.2 and the bonus 1.0,
    // giving 4.0, and level 30 adds 20 × 0.05 for 5.0. Levels below 1 give the base value.
    const Case cases[] = {
        {-3, 1.0f}, {0, 1.0f}, {1, 1.1f},  {3, 1.3f},   {4, 1.4f},  {5, 2.0f},
        {6, 2.2f},  {9, 2.8f}, {10, 4.0f}, {11, 4.05f}, {12, 4.1f}, {30, 5.0f},
    };
    const MilestoneConfiguration curve = TwoMilestones();
    for (const Case& testCase : cases) {
        EXPECT_NEAR(curve.GetMultiplierAtLevel(testCase.level), testCase.multiplier, 1e-5f)
            << "level " << testCase.level;
    }
}

TEST(MilestoneConfiguration, WithoutMilestonesEveryLevelAddsTheInfiniteIncrease) {
    MilestoneConfiguration curve;
    curve.baseValue = 2;
    curve.infiniteIncrease = 0.5f;
    EXPECT_FLOAT_EQ(curve.GetMultiplierAtLevel(0), 2.0f);
    EXPECT_FLOAT_EQ(curve.GetMultiplierAtLevel(4), 4.0f);
}

TEST(MilestoneConfiguration, ArraysOfDifferentLengthsGiveNotANumberAtEveryLevel) {
    MilestoneConfiguration shortIncreases = TwoMilestones();
    shortIncreases.increaseValues.pop_back();
    MilestoneConfiguration longBonuses = TwoMilestones();
    longBonuses.bonusIncrease.push_back(2.0f);
    // One curve has too few increases, the other too many bonuses. Even level 0, which needs
    // neither array, gives not-a-number, so a mismatch shows at once and not only at high levels.
    for (const MilestoneConfiguration& curve : {shortIncreases, longBonuses}) {
        EXPECT_TRUE(std::isnan(curve.GetMultiplierAtLevel(0)));
        EXPECT_TRUE(std::isnan(curve.GetMultiplierAtLevel(7)));
    }
}

TEST(MilestoneConfiguration, MilestoneIndexIsTheFirstAtOrAboveTheLevelThenTheLast) {
    struct Case {
        int level;
        int milestone;
        int exactMilestone;
        float progress;
    };
    // Progress runs from the previous milestone (0 before the first) and is 0 at a milestone itself.
    const Case cases[] = {
        {1, 0, -1, 0.2f}, {3, 0, -1, 0.6f}, {5, 0, 0, 0.0f},   {6, 1, -1, 0.2f},
        {8, 1, -1, 0.6f}, {10, 1, 1, 1.0f}, {11, 1, -1, 1.0f}, {40, 1, -1, 1.0f},
    };
    // Level 6 is one of the five levels from 5 to 10, so its progress is 0.2. Level 5 already
    // counts as the start of the next stretch, but the last milestone has no next one, so from
    // level 10 on progress stays 1.
    const MilestoneConfiguration curve = TwoMilestones();
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testing::Message() << "level " << testCase.level);
        EXPECT_EQ(curve.GetMilestone(testCase.level), testCase.milestone);
        EXPECT_EQ(curve.IsLevelMilestone(testCase.level), testCase.exactMilestone);
        EXPECT_NEAR(curve.GetMilestoneProgress(testCase.level), testCase.progress, 1e-6f);
    }
}

TEST(MilestoneConfiguration, WithoutMilestonesThereIsNoIndexAndProgressIsFull) {
    const MilestoneConfiguration curve;
    EXPECT_EQ(curve.GetMilestone(3), -1);
    EXPECT_EQ(curve.IsLevelMilestone(3), -1);
    EXPECT_FLOAT_EQ(curve.GetMilestoneProgress(3), 1.0f);
}

// With the stop set, only levels below the last milestone can be upgraded; without any milestones
// none can. Without the stop there is no such limit, as level 100 shows.
TEST(MilestoneConfiguration, StoppingAtTheLastMilestoneEndsUpgradesThere) {
    MilestoneConfiguration stopping = TwoMilestones();
    stopping.stopAtLastMilestone = true;
    EXPECT_TRUE(stopping.CanUpgrade(9));
    EXPECT_FALSE(stopping.CanUpgrade(10));
    EXPECT_FALSE(stopping.CanUpgrade(11));

    MilestoneConfiguration stoppingWithoutMilestones;
    stoppingWithoutMilestones.stopAtLastMilestone = true;
    EXPECT_FALSE(stoppingWithoutMilestones.CanUpgrade(1));

    EXPECT_TRUE(TwoMilestones().CanUpgrade(100));
}

} // namespace
} // namespace floorbound
