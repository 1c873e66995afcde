/*
 * Checks which levels count as boss or treasure levels and at which moments an upgrade choice is
 * triggered. The level tests ask about every level in a range and compare the collected answers
 * with a table.
 */
#include "game/levels/WorldData.h"
#include "game/upgrades/UpgradeTriggerSettings.h"

#include <gtest/gtest.h>

#include <vector>

namespace floorbound {
namespace {

TEST(WorldData, BossAndTreasureLevelsFollowTheIntervalAndTheList) {
    struct Case {
        int bossInterval;
        std::vector<int> treasureRooms;
        std::vector<int> bossLevels;
        std::vector<int> treasureLevels;
    };
    // Bosses come at multiples of the interval, but never on level 1, even with interval 1;
    // interval 0 means none. The two kinds are independent: with interval 3 and 9 in the list,
    // level 9 is both.
    const Case cases[] = {
        {5, {}, {5, 10, 15}, {}},
        {1, {3}, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, {3}},
        {0, {2, 7}, {}, {2, 7}},
        {3, {1, 9, 9}, {3, 6, 9, 12, 15}, {1, 9}},
    };
    for (const Case& test : cases) {
        WorldData world;
        world.bossInterval = test.bossInterval;
        world.treasureRooms = test.treasureRooms;
        std::vector<int> bossLevels;
        std::vector<int> treasureLevels;
        // Starts below 1 because 0 is a multiple of every interval and still must not be a boss
        // level.
        for (int level = -1; level <= 16; ++level) {
            if (world.IsBossLevel(level)) {
                bossLevels.push_back(level);
            }
            if (world.IsTreasureLevel(level)) {
                treasureLevels.push_back(level);
            }
        }
        EXPECT_EQ(bossLevels, test.bossLevels) << "interval " << test.bossInterval;
        EXPECT_EQ(treasureLevels, test.treasureLevels) << "interval " << test.bossInterval;
    }
}

// Level 5 has an entry for each moment, so a lookup that stopped at the first entry for a level
// would fail.
TEST(UpgradeTriggerSettings, AnEntryTriggersOnlyItsOwnLevelAndMoment) {
    UpgradeTriggerSettings triggers;
    triggers.upgradeTriggerSettings = {
        {3, ShowTrigger::LevelStart}, {5, ShowTrigger::LevelComplete}, {5, ShowTrigger::LevelStart}};
    EXPECT_TRUE(triggers.ShouldTriggerOnLevelStart(3));
    EXPECT_FALSE(triggers.ShouldTriggerOnLevelClear(3));
    EXPECT_TRUE(triggers.ShouldTriggerOnLevelStart(5));
    EXPECT_TRUE(triggers.ShouldTriggerOnLevelClear(5));
    EXPECT_FALSE(triggers.ShouldTriggerOnLevelStart(4));
    EXPECT_FALSE(triggers.ShouldTriggerOnLevelClear(4));
    EXPECT_EQ(UpgradeTriggerSetting{}.showTrigger, ShowTrigger::LevelComplete);
}

} // namespace
} // namespace floorbound
