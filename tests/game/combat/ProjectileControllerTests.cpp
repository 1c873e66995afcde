/*
 * Checks the weapon's timing, its bursts, its modifiers and the reuse of its projectiles. Time
 * moves only through RunSteps and RunSeconds; on each physics step the shooter first runs the
 * reload, then tries to fire if it has a target, and notes the time of each shot. The timing tests
 * compare those noted times, while the modifier tests look at the weapon's list or at the
 * projectiles in the pool.
 */
#include "engine/content/ComponentOperations.h"
#include "game/combat/BounceModifier.h"
#include "game/combat/ReloadModifier.h"
#include "game/combat/RicochetModifier.h"
#include "tests/game/combat/WeaponWorld.h"

#include <gtest/gtest.h>

namespace floorbound::testing {
namespace {

// The first wait is 1 / fireRate; the reload modifier shortens only the later ones. Rate 2 with 50
// percent gives 0.5 s first, then 1 / (2 × 1.5) = 1/3 s.
struct PaceCase {
    const char* name;
    float fireRate;
    float reloadPercentage; // 0 for no reload modifier
    double firstShot;       // seconds
    double interval;        // seconds between later shots
};

class WeaponPace : public WeaponWorld, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(WeaponPace, ShotsComeAtTheFireRateAndTheFirstOnlyAfterAFullReload) {
    const PaceCase& pace = GetParam();
    StartWeapon();
    weapon->fireRate = pace.fireRate;
    // StartWeapon has already initialised the weapon at its default rate, so this is repeated for
    // the first reload to follow the new one.
    weapon->Initialize(world.controller);
    // Declared outside the condition because the weapon refers to the definition itself, which
    // must therefore live through the whole run.
    ReloadModifier reload;
    reload.PercentagePerLevel = pace.reloadPercentage;
    if (pace.reloadPercentage > 0) {
        weapon->AddModifier(reload);
    }
    shooter->hasTarget = true;
    // Shot times are absolute, so the starting time is subtracted to get the first wait.
    const double before = world.scene.GetTime().FixedTime();
    RunSeconds(3.5f);

    const std::vector<double>& shots = shooter->shotTimes;
    ASSERT_GE(shots.size(), 3u);
    const double start = shots.front() - before;
    EXPECT_GE(start, pace.firstShot - 1e-4) << "never before the first reload is over";
    // Shots happen only on physics steps, so one may come up to a step late; 1e-4 allows for
    // rounding.
    EXPECT_LE(start, pace.firstShot + step + 1e-4);
    for (std::size_t index = 1; index < shots.size(); ++index) {
        const double interval = shots[index] - shots[index - 1];
        EXPECT_GE(interval, pace.interval - 1e-4) << "shot " << index;
        EXPECT_LE(interval, pace.interval + step + 1e-4) << "shot " << index << ": rounded up to one step";
    }
    EXPECT_EQ(weapon->shotsFired, static_cast<int>(shots.size()));
}

INSTANTIATE_TEST_SUITE_P(Rates, WeaponPace,
                         ::testing::Values(PaceCase{"OnePerSecond", 1, 0, 1.0, 1.0},
                                           PaceCase{"TwoPerSecondWithHalfAsFastAgainReload", 2, 50, 0.5,
                                                    1.0 / 3}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(WeaponWorld, NoTargetFiresNothingButTheReloadRunsOn) {
    StartWeapon();
    // StartWeapon leaves the shooter without a target, so the reload passes with no shot.
    RunSeconds(1.5f);
    EXPECT_TRUE(shooter->shotTimes.empty());
    shooter->hasTarget = true;
    RunSteps(1);
    EXPECT_EQ(shooter->shotTimes.size(), 1u) << "the reload ran down while there was nothing to shoot";
}

TEST_F(WeaponWorld, ABurstFollowsAtTheRepeatingTimeTowardsTheFirstAimPoint) {
    StartWeapon();
    // Two repeats follow the first shot, which makes three in all.
    weapon->baseProjectile.repeating = 2;
    const glm::vec3 firstAim(0, 1, 10);
    shooter->target = firstAim;
    shooter->hasTarget = true;
    while (shooter->shotTimes.empty()) {
        RunSteps(1);
    }
    // The enemy moves; the burst keeps to where the shot was aimed.
    shooter->target = glm::vec3(10, 1, 0);
    // Long enough for the repeats at 0.08 and 0.16 s, and too short for the next full reload.
    RunSeconds(0.3f);

    const std::vector<double>& shots = shooter->shotTimes;
    ASSERT_EQ(shots.size(), 3u);
    for (int index = 1; index <= 2; ++index) {
        const double after = shots[index] - shots[0];
        EXPECT_GE(after, 0.08 * index - 1e-4) << "burst shot " << index;
        EXPECT_LE(after, 0.08 * index + step + 1e-4) << "burst shot " << index;
    }
    ASSERT_EQ(pool->active.size(), 3u);
    for (const Ref<ProjectileComponent>& projectile : pool->active) {
        // From (0, 1, 0) the first aim point lies along (0, 0, 1); aiming at the moved target
        // would give (1, 0, 0).
        EXPECT_NEAR(glm::distance(projectile->Projectile().direction, glm::vec3(0, 0, 1)), 0, 1e-5);
    }
    EXPECT_GT(weapon->currentReloadTime, 0.5f) << "burst shots leave the reload alone";
}

TEST_F(WeaponWorld, ABurstWaitsForATargetAndThenFiresOnePerStep) {
    StartWeapon();
    weapon->baseProjectile.repeating = 3;
    shooter->hasTarget = true;
    while (shooter->shotTimes.empty()) {
        RunSteps(1);
    }
    shooter->hasTarget = false;
    // All three repeats fall due in this time, the last after 0.24 s, but they are held back while
    // there is no target.
    RunSeconds(0.4f);
    shooter->hasTarget = true;
    RunSteps(3);
    const std::vector<double>& shots = shooter->shotTimes;
    ASSERT_EQ(shots.size(), 4u);
    // The gap before shots[1] is the wait for the target, so only the gaps after it are compared.
    EXPECT_NEAR(shots[2] - shots[1], step, 1e-4);
    EXPECT_NEAR(shots[3] - shots[2], step, 1e-4);
}

TEST_F(WeaponWorld, TheSameDefinitionTwiceGivesLevelTwoAndASecondDefinitionRaisesItFurther) {
    StartWeapon();
    RicochetModifier definition;
    RicochetModifier otherDefinition;
    // The number is the level of the first definition after each addition. Repeating that
    // definition stops at 2, while another of the same type raises the first one's level to 3
    // without adding an entry.
    const std::vector<std::pair<RicochetModifier*, int>> choices = {
        {&definition, 1}, {&definition, 2}, {&definition, 2}, {&otherDefinition, 3}};
    for (const auto& [chosen, expectedLevel] : choices) {
        weapon->AddModifiers({chosen});
        EXPECT_EQ(definition.Level(), expectedLevel);
    }
    EXPECT_EQ(weapon->modifiers.Count(), 1u);
    EXPECT_EQ(weapon->modifiers.Find("RicochetModifier"), &definition);

    gameloop->EndRun();
    EXPECT_TRUE(weapon->modifiers.Empty()) << "a run end forgets the modifiers";
}

TEST_F(WeaponWorld, ModifiersChangeTheShotInTheOrderTheyWereFirstAdded) {
    StartWeapon();
    BounceModifier bounce;
    bounce.bouncesPerLevel = 2;
    weapon->AddModifier(bounce);
    // Set to 5 so that the outcomes differ: level 1 × 2 replaces it with 2, whereas adding would
    // give 7.
    weapon->baseProjectile.bounces = 5;
    shooter->hasTarget = true;
    RunSeconds(1.1f);
    ASSERT_EQ(pool->active.size(), 1u);
    EXPECT_EQ(pool->active.front()->Projectile().bounces, 2) << "the count is replaced, not added to";
}

TEST_F(WeaponWorld, DebugOperationsAddTheirModifierByName) {
    StartWeapon();
    // An operation's name can differ from its modifier's: AddRicochetModifier adds the entry found
    // as RicochetModifier. Running BounceModifier twice raises its level to 2.
    for (const char* name : {"BounceModifier", "AddRicochetModifier", "BounceModifier"}) {
        BoundOperation operation = FindOperation(weapon->Object(), name);
        ASSERT_TRUE(operation) << name;
        operation();
    }
    ASSERT_TRUE(weapon->modifiers.Find("BounceModifier"));
    EXPECT_EQ(weapon->modifiers.Find("BounceModifier")->Level(), 2);
    EXPECT_EQ(weapon->modifiers.Find("RicochetModifier")->Level(), 1);
}

TEST_F(WeaponWorld, ALevelStartClearsTheFlyingProjectilesForReuse) {
    StartWeapon();
    ProjectileComponent& first = Launch(glm::vec3(0, 1, 0), glm::vec3(0, 0, 1));
    Launch(glm::vec3(0, 1, 0), glm::vec3(1, 0, 0));
    // Only the event is raised; clearing the pool needs no level to be loaded.
    gameloop->OnLevelStart.Invoke();
    EXPECT_EQ(pool->ActiveCount(), 0);
    EXPECT_FALSE(Flying(first));
    // Comparing addresses shows that the same object comes back, not a new one with equal values.
    EXPECT_EQ(&Launch(glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)), &first) << "the oldest is reused first";
    EXPECT_TRUE(Flying(first));
}

} // namespace
} // namespace floorbound::testing
