/*
 * Builds a small upgrade pool in code and checks which upgrades are offered, how often, and what
 * choosing one changes. Each test adds upgrades, calls OnInitialize and then draws with
 * GetUpgrades, whose arguments are the number of places and whether an upgrade may appear just
 * once in an offer. After changing the rarity weights the tests call OnInitialize again before the
 * next draw. Choices go in through UpgradeSelected, and their effects are read back from the
 * controller's records or from the weapon. Invoking the run loop's start and end events by hand
 * stands for playing a run.
 */
#include "game/upgrades/UpgradeController.h"

#include "engine/math/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/combat/ProjectileController.h"
#include "game/run/GameloopController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace floorbound {
namespace {

// An upgrade controller over a pool built in code, drawing from a seeded source, with a weapon to hand
// modifiers to and a run loop whose run end resets the pool.
class UpgradePool : public ::testing::Test {
protected:
    UpgradePool() {
        scene.Services().random = &random;
        // The weights add up to 100, so with one upgrade of each of these rarities in the pool
        // they read as percentages of first places.
        rarities.upgradeRarityChanges = {
            {UpgradeRarity::Common, 60}, {UpgradeRarity::Rare, 30}, {UpgradeRarity::Epic, 10}};
        upgrades.upgradeSettings = SettingsRef<UpgradeSettings>(&settings);
        upgrades.upgradeGameSettings = SettingsRef<UpgradeGameSettings>(&rarities);
        upgrades.projectileController = Ref<ProjectileController>(&weapon);
        upgrades.gameloopController = Ref<GameloopController>(&gameloop);
    }

    // The returned reference points into the settings' own list. Callers set further fields
    // through it straight away, before the next Add, which need not keep it valid.
    UpgradeSetting& Add(std::string title, UpgradeRarity rarity) {
        UpgradeSetting& upgrade = settings.upgrades.emplace_back();
        upgrade.title = std::move(title);
        upgrade.upgradeRarity = rarity;
        return upgrade;
    }
    // A null entry is turned into a visible title, so it fails the comparison with a readable
    // message instead of crashing the test.
    static std::vector<std::string> Titles(const std::vector<UpgradeSetting*>& offer) {
        std::vector<std::string> titles;
        for (const UpgradeSetting* upgrade : offer) {
            titles.push_back(upgrade ? upgrade->title : "(null)");
        }
        return titles;
    }
    // How often each title takes the first place of `offers` unique offers of three.
    std::map<std::string, int> FirstPlaces(int offers) {
        // A title that did not come first in any offer has no entry here, so a test that looks it
        // up with at() fails with an exception instead of reading a zero.
        std::map<std::string, int> counts;
        for (int offer = 0; offer < offers; ++offer) {
            // The first place is the one draw made from the full pool; later places of a unique
            // offer depend on what was already taken. With at(0) an empty offer throws rather than
            // reading past the end.
            counts[upgrades.GetUpgrades(3, true).at(0)->title] += 1;
        }
        return counts;
    }

    // Declared before the scene and so destroyed after it, because the scene's services keep a
    // pointer to it. The fixed seed makes the statistical checks below repeatable.
    Random random{11};
    Scene scene{"upgrades"};
    UpgradeSettings settings;
    UpgradeGameSettings rarities;
    ProjectileController& weapon = scene.CreateObject("Weapon").AddComponent<ProjectileController>();
    GameloopController& gameloop = scene.CreateObject("Run").AddComponent<GameloopController>();
    UpgradeController& upgrades = scene.CreateObject("Upgrades").AddComponent<UpgradeController>();
};

TEST_F(UpgradePool, FirstPlacesFollowTheRarityWeightsAndEveryOfferHoldsTheWholePoolOfThree) {
    Add("Common", UpgradeRarity::Common);
    Add("Rare", UpgradeRarity::Rare);
    Add("Epic", UpgradeRarity::Epic);
    upgrades.OnInitialize();

    // With 20000 draws the standard deviation of a share of 0.6 is about 0.0035, so the tolerance
    // of 0.015 is more than four of them wide.
    constexpr int offers = 20000;
    for (int offer = 0; offer < 200; ++offer) {
        std::vector<std::string> titles = Titles(upgrades.GetUpgrades(3, true));
        // The order within an offer is random, so it is sorted away and just the contents are
        // compared: three places and three upgrades leave no room for a repeat or a gap.
        std::sort(titles.begin(), titles.end());
        ASSERT_EQ(titles, (std::vector<std::string>{"Common", "Epic", "Rare"}));
    }
    const std::map<std::string, int> counts = FirstPlaces(offers);
    EXPECT_NEAR(counts.at("Common") / double(offers), 0.6, 0.015);
    EXPECT_NEAR(counts.at("Rare") / double(offers), 0.3, 0.015);
    EXPECT_NEAR(counts.at("Epic") / double(offers), 0.1, 0.015);
}

TEST_F(UpgradePool, OnlyTheRarityWeightCountsNotTheUpgradesOwn) {
    Add("Common", UpgradeRarity::Common);
    Add("Epic", UpgradeRarity::Epic).weight = 1000;
    upgrades.OnInitialize();
    // No Rare upgrade is in this pool, so its 30 drops out of the total and Epic's share is 10 /
    // (60 + 10), about 0.143. The 1000 set on the upgrade must leave that share alone.
    EXPECT_NEAR(FirstPlaces(10000).at("Epic") / 10000.0, 10.0 / 70, 0.015) << "the authored weight counts";

    // Index 2 is the Epic entry of the list set in the constructor. Raised to 60 it equals Common,
    // which gives each of the two upgrades half of the first places.
    rarities.upgradeRarityChanges[2].weight = 60;
    upgrades.OnInitialize();
    EXPECT_NEAR(FirstPlaces(10000).at("Epic") / 10000.0, 0.5, 0.015) << "the rarity's weight does not count";
}

// Offers with fewer upgrades that have weight than places: the ones there are, never a null or a
// weightless one; none at all when nothing has weight. Draws with repeats always fill every place.
TEST_F(UpgradePool, AnOfferShortOfWeightedUpgradesShowsWhatThereIsAndNoNulls) {
    // Covers two ways of having no weight: Legendary is listed with 0, and Epic is not listed at
    // all. That leaves two upgrades to draw for three places.
    rarities.upgradeRarityChanges = {{UpgradeRarity::Common, 1}, {UpgradeRarity::Legendary, 0}};
    Add("First", UpgradeRarity::Common);
    Add("Weightless", UpgradeRarity::Legendary);
    Add("Second", UpgradeRarity::Common);
    Add("Unlisted rarity", UpgradeRarity::Epic);
    upgrades.OnInitialize();
    for (int offer = 0; offer < 500; ++offer) {
        std::vector<std::string> unique = Titles(upgrades.GetUpgrades(3, true));
        std::sort(unique.begin(), unique.end());
        ASSERT_EQ(unique, (std::vector<std::string>{"First", "Second"}));
        for (const std::string& title : Titles(upgrades.GetUpgrades(3, false))) {
            ASSERT_TRUE(title == "First" || title == "Second") << title;
        }
    }

    // Common is now at 0 and the other rarities are unlisted, so nothing can be drawn, with or
    // without repeats.
    rarities.upgradeRarityChanges = {{UpgradeRarity::Common, 0}};
    upgrades.OnInitialize();
    EXPECT_TRUE(upgrades.GetUpgrades(3, true).empty());
    EXPECT_TRUE(upgrades.GetUpgrades(3, false).empty());
}

TEST_F(UpgradePool, AOneTimeUpgradeLeavesThePoolForTheRestOfTheRunOnly) {
    Add("Again and again", UpgradeRarity::Common);
    Add("Once", UpgradeRarity::Common).oneTime = true;
    Add("Rare", UpgradeRarity::Rare);
    upgrades.OnInitialize();
    gameloop.OnRunStart.Invoke();

    // The indexes follow the order of the Add calls: 1 is the one-time upgrade and 0 the
    // repeatable one. Choosing both shows that the repeatable one is recorded too without being
    // tied to the one-time rule.
    upgrades.UpgradeSelected(settings.upgrades[1]);
    upgrades.UpgradeSelected(settings.upgrades[0]);
    for (int offer = 0; offer < 100; ++offer) {
        for (const std::string& title : Titles(upgrades.GetUpgrades(3, true))) {
            ASSERT_NE(title, "Once");
        }
    }
    // Titles are recorded in the order of choosing, not in pool order. Both upgrades are Common,
    // so the count per rarity is a single entry of 2, and a rarity that was not chosen has no
    // entry, not even a zero.
    EXPECT_EQ(upgrades.upgradesChosen, (std::vector<std::string>{"Once", "Again and again"}));
    EXPECT_EQ(upgrades.amountPerRarity, (std::map<UpgradeRarity, int>{{UpgradeRarity::Common, 2}}));

    gameloop.OnRunEnd.Invoke(false);
    EXPECT_EQ(upgrades.GetUpgrades(3, true).size(), 3u) << "back in the pool after the run";
    // The pool is already whole again at the run's end, while the records of the choices are
    // checked after the next run has started.
    gameloop.OnRunStart.Invoke();
    EXPECT_TRUE(upgrades.amountPerRarity.empty());
    EXPECT_TRUE(upgrades.upgradesChosen.empty());
}

TEST_F(UpgradePool, AProjectileUpgradeHandsTheWeaponItsOwnModifiersInListOrder) {
    UpgradeSetting& upgrade = Add("Double bounce", UpgradeRarity::Rare);
    upgrade.damageModifiers.resize(1);
    upgrade.bounceModifiers.resize(2);
    upgrades.OnInitialize();

    // The damage list was filled first, yet bounce modifiers come first in the result. The
    // pointers must lead to the upgrade's own objects, not to copies, because the weapon works on
    // those very objects.
    const std::vector<Modifier*> modifiers = upgrade.GetModifiers();
    ASSERT_EQ(modifiers.size(), 3u);
    EXPECT_EQ(modifiers[0], &upgrade.bounceModifiers[0]);
    EXPECT_EQ(modifiers[1], &upgrade.bounceModifiers[1]);
    EXPECT_EQ(modifiers[2], &upgrade.damageModifiers[0]);

    upgrades.UpgradeSelected(upgrade);
    using Levels = std::vector<std::pair<std::string, int>>;
    // Modifiers of one kind share an entry: the first bounce object enters at level 1 and the
    // second raises it to 2.
    EXPECT_EQ(weapon.ModifierLevels(), (Levels{{"BounceModifier", 2}, {"DamageModifier", 1}}));
    // Chosen again: the weapon's entry is the first bounce object, which starts over at 1 and rises
    // to 2, and the second raises it to 3; the damage modifier starts over and rises to 2.
    upgrades.UpgradeSelected(upgrade);
    EXPECT_EQ(weapon.ModifierLevels(), (Levels{{"BounceModifier", 3}, {"DamageModifier", 2}}));
}

} // namespace
} // namespace floorbound
