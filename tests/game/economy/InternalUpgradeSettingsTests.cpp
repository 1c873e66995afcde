/*
 * Tests the enemy scaling curves, first the shipped set read through ContentLibrary and then a
 * list that is one curve too short. Both tests turn DevLog on and capture the log, because a gap
 * in the list is reported there as a message while the lookup still returns a curve. The captured
 * log must stay empty in the first test and name the missing position in the second.
 */
#include "game/economy/InternalUpgradeManager.h"

#include "engine/content/ContentLibrary.h"
#include "engine/core/DevLog.h"
#include "engine/core/EngineLog.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <string>

namespace floorbound {
namespace {

// The shipped curves, loaded on their own from a copy of their file.
TEST(InternalUpgradeSettings, TheShippedCurvesAreInIdOrderAndGrowWithTheLevel) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("floorbound-scaling-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(root / "settings");
    std::filesystem::copy_file(std::filesystem::path(FLOORBOUND_SOURCE_DIR) /
                                   "content/settings/internalUpgrades.json",
                               root / "settings/internalUpgrades.json");
    ContentTypes types;
    types.RegisterSettings<InternalUpgradeSettings>("InternalUpgradeSettings");
    ContentLibrary library(types);
    ContentErrors errors;
    const bool loaded = library.Load(root, errors);
    // Deleted before the assertion, because a failing ASSERT_TRUE returns from the test at once
    // and would leave the folder behind. The result and the errors are already held in locals.
    std::filesystem::remove_all(root);
    ASSERT_TRUE(loaded) << errors.Text();
    InternalUpgradeSettings* settings = library.FindSettings<InternalUpgradeSettings>("internalUpgrades");
    ASSERT_NE(settings, nullptr);

    Scene scene("scaling");
    InternalUpgradeManager& manager = scene.CreateObject("Scaling").AddComponent<InternalUpgradeManager>();
    manager.settings = SettingsRef<InternalUpgradeSettings>(settings);
    const bool wasEnabled = DevLog::Enabled();
    DevLog::SetEnabled(true);
    const ScopedLogCapture log;
    manager.OnInitialize();
    DevLog::SetEnabled(wasEnabled);
    EXPECT_TRUE(log.Entries().empty());

    for (const InternalUpgradeID id :
         {InternalUpgradeID::EnemyHP, InternalUpgradeID::EnemyDamage, InternalUpgradeID::EnemySpawnRate}) {
        SCOPED_TRACE(EnumName(id));
        const MilestoneConfiguration& curve = settings->GetUpgrade(id);
        EXPECT_EQ(curve.uniqueID, EnumName(id));
        float previous = curve.GetMultiplierAtLevel(1);
        EXPECT_TRUE(std::isfinite(previous));
        // Each level is compared with the one before it, so a flat stretch passes and a drop stops
        // the test at its first level.
        for (int level = 2; level <= 200; ++level) {
            const float value = curve.GetMultiplierAtLevel(level);
            ASSERT_GE(value, previous) << "level " << level;
            previous = value;
        }
    }
}

TEST(InternalUpgradeSettings, AMissingCurveIsReportedAndScalesNothing) {
    InternalUpgradeSettings settings;
    // Positions 0 and 1 exist, so EnemySpawnRate, looked up at position 2, falls just past the
    // end.
    settings.internalMilestoneUpgrades.resize(2);
    const bool wasEnabled = DevLog::Enabled();
    DevLog::SetEnabled(true);
    const ScopedLogCapture log;
    const MilestoneConfiguration& spawnRate = settings.GetUpgrade(InternalUpgradeID::EnemySpawnRate);
    DevLog::SetEnabled(wasEnabled);
    EXPECT_TRUE(log.Contains("internalMilestoneUpgrades has no curve at position 2 for EnemySpawnRate"));
    // The fallback curve must give 1, which leaves a scaled value unchanged, even at level 0,
    // below the first level.
    for (const int level : {0, 1, 50}) {
        EXPECT_FLOAT_EQ(spawnRate.GetMultiplierAtLevel(level), 1.0f);
    }
}

} // namespace
} // namespace floorbound
