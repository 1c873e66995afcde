/*
 * Checks how InternalUpgradeManager matches the labels of its curves to ids and what it does with
 * labels that match none. OnInitialize turns the labels into a cache of ids, logging an error for
 * each bad one, while GetUpgrade picks a curve by the id's position whatever its label says. The
 * fixture builds the settings and counts the errors in a log capture.
 */
#include "game/economy/InternalUpgradeManager.h"

#include "engine/core/DevLog.h"
#include "engine/core/EngineLog.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace floorbound {
namespace {

constexpr std::string_view invalidIdError = "Found an invalid UpgradeID! Fix the Upgrade settings";

// A manager on its own object, over curves labelled as given; the curve at position i has base value i.
class InternalUpgradeManagerTest : public ::testing::Test {
protected:
    // The member wasEnabled is initialised before this body runs, so it holds the earlier setting,
    // which the destructor puts back for later tests.
    InternalUpgradeManagerTest() { DevLog::SetEnabled(true); }
    ~InternalUpgradeManagerTest() override { DevLog::SetEnabled(wasEnabled); }

    // Adds to the curves already there, and the base value is the list's size before the addition,
    // so a test that calls this again must clear the list first.
    InternalUpgradeManager& ManagerOver(const std::vector<std::string>& labels) {
        for (const std::string& label : labels) {
            MilestoneConfiguration curve;
            curve.uniqueID = label;
            curve.baseValue = static_cast<float>(settings.internalMilestoneUpgrades.size());
            settings.internalMilestoneUpgrades.push_back(curve);
        }
        manager.settings = SettingsRef<InternalUpgradeSettings>(&settings);
        return manager;
    }

    static long ErrorCount(const ScopedLogCapture& log) {
        return std::count_if(log.Entries().begin(), log.Entries().end(),
                             [](const ScopedLogCapture::Entry& entry) {
                                 return entry.level == LogLevel::error && entry.message == invalidIdError;
                             });
    }

    bool wasEnabled = DevLog::Enabled();
    Scene scene{"scaling"};
    InternalUpgradeSettings settings;
    InternalUpgradeManager& manager = scene.CreateObject("Scaling").AddComponent<InternalUpgradeManager>();
};

TEST_F(InternalUpgradeManagerTest, EachLabelThatNamesNoIdIsReportedOnceAndCachedAsEnemyHP) {
    using enum InternalUpgradeID;
    struct Case {
        const char* name;
        std::vector<std::string> labels;
        long errors;
        std::vector<InternalUpgradeID> cache;
    };
    // A label may be a name in exact case or the number of an id, so "2" gives EnemySpawnRate.
    // With three ids, "3" is out of range, and a leading space is not trimmed.
    const Case cases[] = {
        {"names in id order",
         {"EnemyHP", "EnemyDamage", "EnemySpawnRate"},
         0,
         {EnemyHP, EnemyDamage, EnemySpawnRate}},
        {"a case-only mismatch",
         {"EnemyHP", "enemyDamage", "EnemySpawnRate"},
         1,
         {EnemyHP, EnemyHP, EnemySpawnRate}},
        {"numbers of values", {"2", "1", "0"}, 0, {EnemySpawnRate, EnemyDamage, EnemyHP}},
        {"no value, padding, empty", {"3", " EnemyDamage", ""}, 3, {EnemyHP, EnemyHP, EnemyHP}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        settings.internalMilestoneUpgrades.clear();
        // OnInitialize keeps a cache that exists, so without this reset the later cases would see
        // the ids of the first.
        manager.upgradeIDCache.reset();
        ManagerOver(testCase.labels);
        const ScopedLogCapture log;
        manager.OnInitialize();
        EXPECT_EQ(ErrorCount(log), testCase.errors);
        ASSERT_TRUE(manager.upgradeIDCache);
        EXPECT_EQ(*manager.upgradeIDCache, testCase.cache);
    }
}

TEST_F(InternalUpgradeManagerTest, AMislabelledCurveIsStillUsedForTheIdOfItsPosition) {
    ManagerOver({"EnemyHP", "enemydamage", "EnemySpawnRate"});
    const ScopedLogCapture log;
    manager.OnInitialize();
    EXPECT_EQ(ErrorCount(log), 1);
    EXPECT_EQ(manager.GetUpgrade(InternalUpgradeID::EnemyDamage).uniqueID, "enemydamage");
    // Base value 1 marks the curve at position 1. A lookup through the cache would miss it, since
    // the bad label is cached there as EnemyHP.
    EXPECT_FLOAT_EQ(manager.GetUpgrade(InternalUpgradeID::EnemyDamage).baseValue, 1.0f);
    EXPECT_FLOAT_EQ(settings.GetUpgrade(InternalUpgradeID::EnemySpawnRate).baseValue, 2.0f);
}

TEST_F(InternalUpgradeManagerTest, TheCacheIsBuiltOnceSoARestartReportsNothingNew) {
    ManagerOver({"EnemyHP", "EnemyDmg", "EnemySpawnRate"});
    const ScopedLogCapture log;
    manager.OnInitialize();
    manager.OnInitialize();
    EXPECT_EQ(ErrorCount(log), 1);
}

} // namespace
} // namespace floorbound
