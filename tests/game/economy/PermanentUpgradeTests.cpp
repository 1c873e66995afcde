/*
 * Covers permanent upgrades from purchase to display: a controller that keeps one level per kind
 * and saves them as XML, the settings that turn counts and levels into prices and values, and the
 * menu roulette that ends on a drawn kind. UpgradeWorld joins a controller to its own settings and
 * records what OnUpgrade reports. A test that wants a saved record stores its XML before Start,
 * since initialisation reads it. The price, value and roulette tests need no world and work on
 * settings alone.
 */
#include "CurrencyWorld.h"

#include "game/economy/PermanentUpgradeController.h"
#include "game/ui/MainMenuUI.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace floorbound {
namespace {

using testing::CurrencyWorld;
using Kind = PermanentUpgradeType;

// The order of the kinds here is also the order in which a fresh game is expected to report them.
PermanentUpgradeSettings InitialSettings() {
    PermanentUpgradeSettings settings;
    for (const Kind kind : {Kind::Health, Kind::Damage, Kind::FireRate, Kind::Coins}) {
        PermanentUpgradeSetting entry;
        entry.upgradeType = kind;
        settings.upgradeSettings.push_back(entry);
    }
    return settings;
}

// Start is separate from construction so that a test can store a record first or do without
// initialisation. The settings reference and the listener both point into this object, so a
// started world must not be copied or moved.
struct UpgradeWorld : CurrencyWorld {
    PermanentUpgradeSettings settings = InitialSettings();
    PermanentUpgradeController& upgrades =
        scene.CreateObject("PermanentUpgrades").AddComponent<PermanentUpgradeController>();
    std::vector<std::tuple<Kind, int, int>> reports;

    void Start() {
        upgrades.settings = SettingsRef<PermanentUpgradeSettings>(&settings);
        // Added before Initialize, which already reports the starting levels; a later listener
        // would miss them.
        upgrades.OnUpgrade.AddListener(
            [this](Kind kind, int level, int value) { reports.emplace_back(kind, level, value); });
        upgrades.Initialize(controller);
    }
};

// The comparison is exact, so the leading byte order mark, the tabs, the newlines and the lack of
// a final newline all count. The record holds levels 2, 1, 3 and 1 with 4 purchases, the state the
// test below builds.
constexpr std::string_view storedLevelsXml = "\xEF\xBB\xBF<PermanentUpgradeSave>\n"
                                             "\t<permanentUpgrades>\n"
                                             "\t\t<item>\n"
                                             "\t\t\t<key>\n"
                                             "\t\t\t\t<PermanentUpgradeType>Health</PermanentUpgradeType>\n"
                                             "\t\t\t</key>\n"
                                             "\t\t\t<value>\n"
                                             "\t\t\t\t<int>2</int>\n"
                                             "\t\t\t</value>\n"
                                             "\t\t</item>\n"
                                             "\t\t<item>\n"
                                             "\t\t\t<key>\n"
                                             "\t\t\t\t<PermanentUpgradeType>Damage</PermanentUpgradeType>\n"
                                             "\t\t\t</key>\n"
                                             "\t\t\t<value>\n"
                                             "\t\t\t\t<int>1</int>\n"
                                             "\t\t\t</value>\n"
                                             "\t\t</item>\n"
                                             "\t\t<item>\n"
                                             "\t\t\t<key>\n"
                                             "\t\t\t\t<PermanentUpgradeType>FireRate</PermanentUpgradeType>\n"
                                             "\t\t\t</key>\n"
                                             "\t\t\t<value>\n"
                                             "\t\t\t\t<int>3</int>\n"
                                             "\t\t\t</value>\n"
                                             "\t\t</item>\n"
                                             "\t\t<item>\n"
                                             "\t\t\t<key>\n"
                                             "\t\t\t\t<PermanentUpgradeType>Coins</PermanentUpgradeType>\n"
                                             "\t\t\t</key>\n"
                                             "\t\t\t<value>\n"
                                             "\t\t\t\t<int>1</int>\n"
                                             "\t\t\t</value>\n"
                                             "\t\t</item>\n"
                                             "\t</permanentUpgrades>\n"
                                             "\t<upgraded>4</upgraded>\n"
                                             "</PermanentUpgradeSave>";

TEST(PermanentUpgradeController, WritesTheLevelsAsRecordXmlAndReadsThemBack) {
    UpgradeWorld world;
    world.Start();
    world.upgrades.AddLevel(Kind::Health);
    world.upgrades.AddLevel(Kind::FireRate);
    world.upgrades.AddLevel(Kind::FireRate);
    // The three AddLevel calls count as three purchases. Setting 4 gives a number that the levels
    // do not explain, so the saved value must come from the counter itself.
    world.upgrades.Upgraded(4);
    world.upgrades.SaveData();
    EXPECT_EQ(world.StoredXml("PERMANENTUPGRADES"), storedLevelsXml);

    UpgradeWorld reloaded;
    reloaded.StoreXml(storedLevelsXml, "PERMANENTUPGRADES");
    reloaded.Start();
    EXPECT_EQ(reloaded.upgrades.GetCurrentLevel(Kind::FireRate), 3);
    EXPECT_EQ(reloaded.upgrades.GetAmountUpgraded(), 4);
}

TEST(PermanentUpgradeController, AFreshGameReportsAllFourKindsAtLevelOneAndCostsTheBasePrice) {
    UpgradeWorld world;
    world.Start();
    // Each tuple is kind, level and value. Default entries give value 1 at level 1, and the count
    // of purchases stays 0 because filling in missing kinds is not buying.
    const std::vector<std::tuple<Kind, int, int>> expected{
        {Kind::Health, 1, 1}, {Kind::Damage, 1, 1}, {Kind::FireRate, 1, 1}, {Kind::Coins, 1, 1}};
    EXPECT_EQ(world.reports, expected);
    EXPECT_EQ(world.upgrades.GetAmountUpgraded(), 0);
    EXPECT_EQ(world.upgrades.PermanentUpgrades().size(), 4u);
    EXPECT_TRUE(world.upgrades.stateDirty) << "the added kinds are written at the next save";
    EXPECT_TRUE(world.settings.GetCurrentUpgradeCost(world.upgrades.GetAmountUpgraded()) == BigValue(100));
}

TEST(PermanentUpgradeController, AKindMissingFromAStoredRecordIsLevelOneAndRisesToTwo) {
    UpgradeWorld world;
    // Start is not called here, because initialising adds the missing kinds and Coins would no
    // longer be absent. An absent kind counts as level 1, so one purchase takes it to 2.
    world.upgrades.settings = SettingsRef<PermanentUpgradeSettings>(&world.settings);
    world.upgrades.PermanentUpgrades({{Kind::Health, 4}});
    EXPECT_EQ(world.upgrades.GetCurrentLevel(Kind::Coins), 1);
    world.upgrades.AddLevel(Kind::Coins);
    EXPECT_EQ(world.upgrades.GetCurrentLevel(Kind::Coins), 2);
    EXPECT_EQ(world.upgrades.GetAmountUpgraded(), 1);
}

TEST(PermanentUpgradeSettings, PricesAndValuesFollowTheirLinearFormulas) {
    const PermanentUpgradeSettings settings;
    struct PriceCase {
        int amountUpgraded;
        double price;
    };
    // The price is 100 + 50 x earlier purchases: 3 of them give 100 + 150 = 250, and 100 give
    // 5100.
    for (const PriceCase& price :
         {PriceCase{0, 100}, PriceCase{1, 150}, PriceCase{3, 250}, PriceCase{100, 5100}}) {
        EXPECT_TRUE(settings.GetCurrentUpgradeCost(price.amountUpgraded) == BigValue(price.price))
            << price.amountUpgraded << " earlier purchases";
    }

    struct ValueCase {
        PermanentUpgradeCalculationType calculationType;
        int base;
        int increase;
        int level;
        int value;
    };
    // Both types compute base + increase x (level - 1), so level 1 yields the bare base.
    // Percentage at level 5 is 100 + 5 x 4 = 120, and Increase at level 4 is 3 + 2 x 3 = 9.
    const ValueCase values[] = {
        {PermanentUpgradeCalculationType::Percentage, 100, 5, 1, 100},
        {PermanentUpgradeCalculationType::Percentage, 100, 5, 3, 110},
        {PermanentUpgradeCalculationType::Percentage, 100, 5, 5, 120},
        {PermanentUpgradeCalculationType::Increase, 3, 2, 4, 9},
        {PermanentUpgradeCalculationType::Increase, 1, 1, 1, 1},
    };
    for (const ValueCase& value : values) {
        PermanentUpgradeSetting setting;
        setting.calculationType = value.calculationType;
        // The value and percentage fields get the same numbers, so the expectations hold whichever
        // pair the calculation type reads.
        setting.baseValue = setting.basePercentage = value.base;
        setting.increaseValue = setting.increasePercentage = value.increase;
        EXPECT_EQ(setting.GetCurrentValue(value.level), value.value)
            << value.base << " + " << value.increase << " at level " << value.level;
        EXPECT_EQ(setting.GetIncrease(), value.increase);
    }
}

TEST(Roulette, BumpsTheFastCyclesThenSlowsDownOntoTheDrawnTile) {
    struct Case {
        int cyclesBeforeSlowdown;
        int slowDownCycles;
        Kind kind;
        std::vector<int> bumps;
        int stopTile;
    };
    // Four tiles make a cycle. The bump count is 4 x fast cycles + 4 x (slow cycles - 1) + stop
    // tile: the second case gives 8 + 4 + 1 = 13. The stop itself is not among the bumps, so the
    // last case, with no fast cycle and tile 0, has none.
    const Case cases[] = {
        {2, 1, Kind::FireRate, {0, 1, 2, 3, 0, 1, 2, 3, 0, 1}, 2},
        {2, 2, Kind::Damage, {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0}, 1},
        {0, 1, Kind::Health, {}, 0},
    };
    for (const Case& testCase : cases) {
        PermanentUpgradeSettings settings;
        settings.cyclesBeforeSlowdown = testCase.cyclesBeforeSlowdown;
        settings.slowDownCycles = testCase.slowDownCycles;
        settings.minDelay = 0.1f;
        settings.maxDelay = 0.5f;
        settings.slowdownCurve = Curve::Linear(0, 1, 1, 0);
        const MainMenuUI::RoulettePlan plan = MainMenuUI::PlanRoulette(settings, testCase.kind);
        std::vector<int> bumps;
        for (const MainMenuUI::RouletteStep& step : plan.bumps) {
            bumps.push_back(step.tile);
        }
        EXPECT_EQ(bumps, testCase.bumps) << EnumName(testCase.kind);
        EXPECT_EQ(plan.stopTile, testCase.stopTile);
        // Fast steps wait the shortest delay; the slow ones wait longer as they near the stop.
        const std::size_t fast = static_cast<std::size_t>(4 * testCase.cyclesBeforeSlowdown);
        // With two fast cycles, steps 0 to 7 are fast. Step 8, the first slow one, is held to
        // neither check, so it may still equal the shortest delay; from step 9 on each must exceed
        // the one before.
        for (std::size_t index = 0; index < plan.bumps.size(); ++index) {
            if (index < fast) {
                EXPECT_FLOAT_EQ(plan.bumps[index].delay, 0.1f);
            } else if (index > fast) {
                EXPECT_GT(plan.bumps[index].delay, plan.bumps[index - 1].delay);
            }
        }
    }
}

} // namespace
} // namespace floorbound
