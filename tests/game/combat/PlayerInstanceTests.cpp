/*
 * Checks how the character loses and regains health: rescues from lethal blows, the second chance,
 * the pause between hits, contact with enemies, healing and upgrades. The rescue rule is first
 * tested on its own with times passed in, then through the character. PlayerWorld builds a
 * character without weapon, level or interface and drives it by hand. Two separate clocks are
 * involved: PassSeconds moves the time that rescues are measured by, while Step runs the
 * character's fixed updates, which let the hit cooldown run out. A test that deals a second blow
 * has to mind both.
 */
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "engine/services/TimeSource.h"
#include "game/combat/BarelySurviveSettings.h"
#include "game/combat/PlayerInstance.h"
#include "game/core/ArtSettings.h"
#include "game/core/GameController.h"
#include "game/core/GameSettings.h"
#include "game/economy/DroppedHealthPack.h"
#include "game/economy/HealthPackSettings.h"
#include "game/enemies/Enemy.h"
#include "game/levels/LevelController.h"

#include <gtest/gtest.h>

#include <chrono>

namespace floorbound::testing {
namespace {

using std::chrono::seconds;
using TimePoint = std::chrono::system_clock::time_point;

// The rescue band of these tests: blows of 20 % to 100 % of the maximum health may be survived, with
// 5 % to 10 % of it left, at most once every 150 seconds.
BarelySurviveSettings Band() {
    BarelySurviveSettings band;
    band.minDamage = 20;
    band.maxDamage = 100;
    band.minSurvivalHealth = 5;
    band.maxSurvivalHealth = 10;
    band.survivalCooldown = 150;
    return band;
}

struct BlowCase {
    const char* name;
    int damage;
    int health;
    int secondsSinceLastRescue;
    int lowest; // health left, inclusive range
    int highest;
    bool rescued; // the rescue clock was reset to now
};

TEST(BarelySurviveSettings, LethalBlowsAreSurvivedOnlyInTheBandAndAfterTheCooldown) {
    // A fixed time far enough from zero that each case can subtract its seconds since the last
    // rescue.
    const TimePoint now = TimePoint() + seconds(100000);
    // The maximum health is 100 in each case, so damage points equal percent: 50 lies in the band
    // of 20 to 100, while 19 and 101 lie just outside it. The second row has no time since the
    // last rescue, so nothing can hide that damage equal to the health left is lethal. The rows
    // with 150 and 149 seconds show that the cooldown is over at exactly its length. In the last
    // row the rescue would leave 5 to 10, but the character had only 3.
    const BlowCase cases[] = {
        {"a blow below the health left", 30, 40, 1000, 10, 10, false},
        {"damage equal to the health left is lethal", 40, 40, 0, 0, 0, false},
        {"a lethal blow in the band after the cooldown", 50, 40, 301, 5, 10, true},
        {"exactly one cooldown since the last rescue", 50, 40, 150, 5, 10, true},
        {"a second lethal blow within the cooldown", 50, 40, 149, 0, 0, false},
        {"a blow below the band", 19, 10, 1000, 0, 0, false},
        {"a blow above the band", 101, 40, 1000, 0, 0, false},
        {"never more health than before the blow", 50, 3, 1000, 3, 3, true},
    };
    Random random(7);
    for (const BlowCase& blow : cases) {
        SCOPED_TRACE(blow.name);
        // The health left after a rescue is drawn at random, so the range is checked over repeated
        // draws.
        for (int draw = 0; draw < 20; ++draw) {
            // Set anew for each draw, because a rescue writes the current time into it. If it were
            // kept, the second draw would fall within the cooldown and give 0.
            TimePoint lastSurvival = now - seconds(blow.secondsSinceLastRescue);
            const TimePoint before = lastSurvival;
            const int left = Band().CalculateDamage(blow.damage, blow.health, 100, lastSurvival, now, random);
            EXPECT_GE(left, blow.lowest);
            EXPECT_LE(left, blow.highest);
            EXPECT_EQ(lastSurvival, blow.rescued ? now : before);
        }
    }
}

TEST(BarelySurviveSettings, ARescueDrawnBelowOneHealthPointKills) {
    BarelySurviveSettings band = Band();
    // 0.9 % of 100 is 0.9 of a point, which leaves no whole point of health.
    band.minSurvivalHealth = 0.9f;
    band.maxSurvivalHealth = 0.9f;
    const TimePoint now = TimePoint() + seconds(100000);
    TimePoint lastSurvival = TimePoint::min();
    Random random(1);
    EXPECT_EQ(band.CalculateDamage(50, 40, 100, lastSurvival, now, random), 0);
    EXPECT_EQ(lastSurvival, now); // the rescue was spent even though it saved nothing
}

// An enemy that counts the character's touches.
class TouchingEnemy : public Enemy {
public:
    void Collided(glm::vec3) override { ++touches; }
    int touches = 0;
};

// The character on its own: a game controller with the character's settings, a clock the test moves,
// and no interface, weapon or level (each is optional to the character).
class PlayerWorld : public ::testing::Test {
protected:
    PlayerWorld() {
        // The controller is used for its settings and stays disabled; the tests call the
        // character's methods themselves.
        controller.SetEnabled(false);
        SceneObject& settingsObject = scene.CreateObject("Settings");
        GameSettings& gameSettings = settingsObject.AddComponent<GameSettings>();
        ArtSettings& artSettings = settingsObject.AddComponent<ArtSettings>();
        settings.barelySurviveSettings = Band();
        gameSettings.playerSettings = SettingsRef<PlayerInstanceSettings>(&settings);
        controller.gameSettings = Ref<GameSettings>(gameSettings);
        controller.artSettings = Ref<ArtSettings>(artSettings);
        player.playerSettings = gameSettings.playerSettings;
        player.playerOptions = artSettings.PlayerSettings;
        player.Initialize(controller);
        // A maximum of 100 lets the tests read percentages as points, and the character starts
        // with full health: a hit of 10 leaves 90.
        player.UpgradeHealth(100, false);
    }

    // Adds to the present offset, so repeated calls add up. This does not shorten the hit
    // cooldown, which needs Step.
    void PassSeconds(int count) { timeSource.SetTestingOffset(timeSource.TestingOffset() + seconds(count)); }
    // Calls the character's fixed update directly, without running the scene. One step stands for
    // 0.02 seconds, so 15 steps are 0.3 seconds and 50 are one second.
    void Step(int count = 1) {
        for (int step = 0; step < count; ++step) {
            player.FixedUpdate();
        }
    }

    // The underlying time never moves by itself, so the offset set by PassSeconds is the sole
    // source of change and the results do not depend on how fast a test runs.
    TimeSource timeSource{[] { return TimePoint() + seconds(1000000); }};
    Random random{3};
    Scene scene{"player", [this] {
                    EngineServices services;
                    services.random = &random;
                    services.timeSource = &timeSource;
                    return services;
                }()};
    GameController& controller = scene.CreateObject("GameController").AddComponent<GameController>();
    PlayerInstanceSettings settings;
    PlayerInstance& player = scene.CreateObject("Player").AddComponent<PlayerInstance>();
};

TEST_F(PlayerWorld, TheFirstRescueComesTwoCooldownsAfterTheCharacterWasMadeAndTheNextBlowKills) {
    player.health = 40;
    // One second short of two cooldowns of 150. A blow of 50 against 40 health is lethal and
    // inside the band, so the time is what denies the rescue; the next test passes 301 seconds and
    // gets it.
    PassSeconds(299);
    player.DoDamage("Grunt", 12, {}, 50);
    EXPECT_EQ(player.health, 0) << "less than two cooldowns after creation";
    EXPECT_FALSE(player.IsAlive());
    EXPECT_EQ(player.GetCauseOfDeath(), "Grunt");
}

TEST_F(PlayerWorld, ARescueLeavesALittleHealthAndASecondLethalBlowWithinTheCooldownKills) {
    player.health = 40;
    PassSeconds(301);
    player.DoDamage("Grunt", 12, {}, 50);
    EXPECT_GE(player.health, 5);
    EXPECT_LE(player.health, 10);
    EXPECT_TRUE(player.IsAlive());

    Step(30); // past the hit cooldown
    // Less than the 150 seconds between rescues, so the second blow cannot be survived that way.
    PassSeconds(100);
    player.DoDamage("Brute", 12, {}, 50);
    EXPECT_FALSE(player.IsAlive());
    EXPECT_EQ(player.GetCauseOfDeath(), "Brute");
}

TEST_F(PlayerWorld, ASecondChanceRestoresFullHealthOnceAndKeepsTheCauseOfDeath) {
    player.GainSecondChance();
    // The blow lies in the rescue band, but no time has passed since the character was made, so a
    // rescue is not due and the second chance has to save it.
    player.DoDamage("Grunt", 12, {}, 100);
    EXPECT_TRUE(player.IsAlive());
    EXPECT_EQ(player.health, 100);
    EXPECT_FALSE(player.haveSecondChance);
    EXPECT_EQ(player.GetCauseOfDeath(), "Grunt");

    Step(30);
    // Equal to the full health restored before. The second chance is spent and the rescue clock
    // has not moved, so nothing softens the blow.
    player.DoDamage("Brute", 12, {}, 100);
    EXPECT_FALSE(player.IsAlive());
    EXPECT_EQ(player.health, 0);
}

TEST_F(PlayerWorld, AHitDuringTheCooldownIsIgnoredAndTheDeadTakeNoDamage) {
    player.DoDamage("Grunt", 12, {}, 10);
    Step(15); // 0.3 seconds
    player.DoDamage("Grunt", 12, {}, 10);
    EXPECT_EQ(player.health, 90);

    Step(15);
    player.DoDamage("Grunt", 12, {}, 200);
    ASSERT_FALSE(player.IsAlive());
    // One second of steps, longer than the 30 steps after which a living character could be hit
    // again in the tests above.
    Step(50); // a dead character's cooldown no longer runs down
    EXPECT_TRUE(player.HitCooldownActive());
}

TEST_F(PlayerWorld, AnEnemyThatStaysInContactHurtsAtMostTwiceASecondAndIsToldOfEveryTouch) {
    SceneObject& enemyObject = scene.CreateObject("Grunt");
    // The layer marks the object as an enemy for the contact, in contrast to the wall on layer 10.
    enemyObject.SetLayer(12);
    TouchingEnemy& enemy = enemyObject.AddComponent<TouchingEnemy>();
    enemy.collisionDamage = 10;
    BoxCollider& body = enemyObject.AddComponent<BoxCollider>();
    SceneObject& wall = scene.CreateObject("Wall");
    wall.SetLayer(10);
    BoxCollider& wallBody = wall.AddComponent<BoxCollider>();

    // One second of contact, 50 physics steps; the wall on another layer only touches.
    for (int step = 0; step < 50; ++step) {
        // The update runs before the contacts of each step, so the cooldown has already counted
        // down when the touch is judged. The first touch costs 10 and another one costs 10 once
        // the cooldown is over; a third would need more than these 50 steps, which leaves 80.
        Step();
        player.Collision(body);
        player.Collision(wallBody);
    }
    EXPECT_EQ(player.health, 80);
    EXPECT_EQ(enemy.touches, 50);
}

TEST_F(PlayerWorld, HealingAndUpgradesFollowTheirFormulas) {
    player.health = 90;
    player.Heal();
    EXPECT_EQ(player.health, 100);

    player.health = 40;
    player.UpgradeHealth(-1, true);
    // The gain of 30 goes to the current health as well as to the maximum: 40 becomes 70 and 100
    // becomes 130.
    EXPECT_EQ(player.health, 70);
    EXPECT_EQ(player.maxHealth, 130);

    player.Heal(0.05f); // trunc(130 × 0.05) = 6
    EXPECT_EQ(player.health, 76);

    player.ProcessUpgrade(PermanentUpgradeType::Coins, 3, 150);
    player.UpgradeCurrencyMultiplier(0.25f);
    // The two gains add up: 150 % is 1.5, and 0.25 more makes 1.75. Multiplying 1.5 by 1.25 would
    // give 1.875.
    EXPECT_FLOAT_EQ(player.currencyMultiplier, 1.75f);
}

// Healing by a fraction adds the whole part of maximum health × fraction, capped at the maximum; a
// health pack heals the same way with the settings' fraction.
struct HealCase {
    const char* name;
    int maxHealth;
    int health;
    float fraction;
    int healed;
};

class HealByFraction : public PlayerWorld, public ::testing::WithParamInterface<HealCase> {
protected:
    // Sets the maximum first and then overwrites the current health. The test calls it twice, so
    // that Heal and the health pack start from the same state.
    void SetHealth() {
        player.UpgradeHealth(GetParam().maxHealth, false);
        player.health = GetParam().health;
    }
};

TEST_P(HealByFraction, TheCharacterAndAHealthPackHealTheWholePartCappedAtTheMaximum) {
    const HealCase& heal = GetParam();
    SetHealth();
    player.Heal(heal.fraction);
    EXPECT_EQ(player.health, heal.healed) << "Heal(fraction)";

    HealthPackSettings packs;
    packs.healPercentage = heal.fraction;
    controller.gameSettings->healthPackSettings = SettingsRef<HealthPackSettings>(&packs);
    LevelController& level = scene.CreateObject("Run").AddComponent<LevelController>();
    // The pack gets the level and not the character, so the level must know whom to heal before
    // the pack is triggered.
    level.character = Ref<LevelCharacter>(player);
    controller.levelController = Ref<LevelController>(level);
    DroppedHealthPack& pack = scene.CreateObject("Health pack").AddComponent<DroppedHealthPack>();
    pack.Initialize(level, InterfaceRef<PickupLevel>(level), &packs, 5);
    SetHealth();
    pack.TriggerHealOnPlayer();
    EXPECT_EQ(player.health, heal.healed) << "a health pack";
    // The cases that end below the maximum reveal a second heal: with a maximum of 10, another
    // quarter would raise 7 to 9.
    pack.TriggerHealOnPlayer();
    EXPECT_EQ(player.health, heal.healed) << "a pack heals once";
}

INSTANTIATE_TEST_SUITE_P(Cases, HealByFraction,
                         ::testing::Values(HealCase{"AQuarterOfTenIsTwo", 10, 5, 0.25f, 7},
                                           HealCase{"HalfOfThreeIsOne", 3, 1, 0.5f, 2},
                                           HealCase{"AFractionJustBelowAWholePointAddsNothing", 100, 50,
                                                    0.009f, 50},
                                           HealCase{"CappedAtTheMaximum", 100, 90, 0.25f, 100},
                                           HealCase{"FullHealthStaysFull", 100, 100, 1, 100},
                                           HealCase{"NothingForZero", 100, 50, 0, 50},
                                           HealCase{"ANegativeFractionTakesHealthAway", 100, 60, -0.25f, 35}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace floorbound::testing
