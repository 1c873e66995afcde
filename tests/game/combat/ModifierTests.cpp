/*
 * Calls the fire, create and reload hooks of single modifiers directly, with no scene, weapon or
 * pool, and compares the projectiles or numbers that come out. For the direction modifiers,
 * FireWith collects what a hook launches together with the shot itself, and Offsets or Headings
 * turn that list into plain numbers for comparison. The number modifiers get a bare Projectile
 * whose fields are set first, so the tests can tell replacing a value from adding to it. The
 * chance modifiers are watched through the shot counter they keep between calls, or by asking them
 * repeatedly for a random decision.
 */
#include "game/combat/BackwardModifier.h"
#include "game/combat/BounceModifier.h"
#include "game/combat/CriticalChanceModifier.h"
#include "game/combat/DamageModifier.h"
#include "game/combat/DiagonalModifier.h"
#include "game/combat/ForwardModifier.h"
#include "game/combat/HomingMissileModifier.h"
#include "game/combat/KnockbackModifier.h"
#include "game/combat/MultipleShotsModifier.h"
#include "game/combat/ReloadModifier.h"
#include "game/combat/RicochetModifier.h"
#include "game/combat/SidewaysModifier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace floorbound {
namespace {

// A shot from the origin along +z and what the modifier launched, with the shot itself last.
struct FiredShot {
    std::vector<Projectile> launched;
};

// The hook gets the shot by reference and may move it while it launches extras. The shot is
// therefore stored after the hook has run, with the hook's changes in it, which also makes it the
// last entry. Extras are copied at the moment they are launched.
template <class Hook> FiredShot FireWith(Hook&& hook) {
    FiredShot fired;
    Projectile shot(glm::vec3(0), glm::vec3(0, 0, 1));
    // Two recognisable values: the row test expects the damage of 7 on each projectile, but a
    // ricochet range of 0 instead of 50 on an extra one.
    shot.damage = 7;
    shot.ricochetRange = 50;
    const NewProjectileCallback launch = [&](const Projectile& extra) { fired.launched.push_back(extra); };
    hook(shot, launch);
    fired.launched.push_back(shot);
    return fired;
}

// Side offsets (x) of the launched projectiles' starts, in launch order.
std::vector<float> Offsets(const FiredShot& fired) {
    std::vector<float> offsets;
    for (const Projectile& projectile : fired.launched) {
        offsets.push_back(projectile.startPosition.x);
    }
    return offsets;
}

// Flight headings in degrees, positive towards +x.
std::vector<float> Headings(const FiredShot& fired) {
    std::vector<float> headings;
    for (const Projectile& projectile : fired.launched) {
        // The x part comes first in atan2, so +z is 0 degrees and +x is 90; a direction of (-1, 0,
        // 0) gives -90. Rounding to whole degrees lets the lists be compared exactly.
        headings.push_back(
            std::round(glm::degrees(std::atan2(projectile.direction.x, projectile.direction.z))));
    }
    return headings;
}

void ExpectOffsets(const std::vector<float>& actual, const std::vector<float>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t index = 0; index < expected.size(); ++index) {
        EXPECT_NEAR(std::abs(actual[index]), std::abs(expected[index]), 1e-5f) << "projectile " << index;
    }
    // The row is centred on the flight line.
    float sum = 0;
    for (float offset : actual) {
        sum += offset;
    }
    EXPECT_NEAR(sum, 0, 1e-5f);
}

TEST(ForwardModifier, TheShotBecomesARowCentredOnTheFlightLine) {
    // Level n gives n + 1 projectiles with 0.4 between neighbours. Level 2 fills -0.4, 0 and 0.4,
    // with the shot itself in the middle; level 3 has no middle place and fills -0.6, -0.2, 0.2
    // and 0.6.
    const std::vector<std::pair<int, std::vector<float>>> cases = {
        {1, {0.2f, 0.2f}},
        {2, {0.4f, 0.4f, 0.0f}},
        {3, {0.2f, 0.6f, 0.6f, 0.2f}},
    };
    for (const auto& [level, expected] : cases) {
        ForwardModifier forward;
        forward.SetLevel(level);
        const FiredShot fired = FireWith(
            [&](Projectile& shot, const NewProjectileCallback& launch) { forward.OnFire(shot, launch); });
        SCOPED_TRACE(level);
        ExpectOffsets(Offsets(fired), expected);
        for (const Projectile& copy : fired.launched) {
            EXPECT_EQ(copy.direction, glm::vec3(0, 0, 1)) << "parallel";
            EXPECT_EQ(copy.damage, 7);
        }
        // The front entry is an extra projectile, because the shot itself is stored last.
        EXPECT_EQ(fired.launched.front().ricochetRange, 0) << "copies carry no ricochet range";
    }
}

TEST(DirectionModifiers, ExtraProjectilesFanOutInTheirLaunchOrder) {
    struct Case {
        const char* name;
        // A common function type lets different modifiers share one table. The lambdas hold the
        // modifiers by reference, so these are declared before the table and must outlive it.
        std::function<void(Projectile&, const NewProjectileCallback&)> hook;
        std::vector<float> headings; // shot itself last
    };
    DiagonalModifier diagonal;
    diagonal.SetLevel(2);
    SidewaysModifier sideways;
    BackwardModifier backward;
    const std::vector<Case> cases = {
        {"diagonal level 2",
         [&](Projectile& shot, const auto& launch) { diagonal.OnBeforeFire(shot, launch); },
         {-20, 20, -40, 40, 0}},
        {"sideways level 1",
         [&](Projectile& shot, const auto& launch) { sideways.OnBeforeFire(shot, launch); },
         {-90, 90, 0}},
        {"backward level 1",
         [&](Projectile& shot, const auto& launch) { backward.OnBeforeFire(shot, launch); },
         {180, 0}},
    };
    for (const Case& testCase : cases) {
        std::vector<float> headings = Headings(FireWith(testCase.hook));
        // Straight back can come out of atan2 as 180 or -180, depending on the sign of an x that
        // is zero or nearly so. Both are the same heading, so they are made equal before the exact
        // comparison.
        for (float& heading : headings) {
            heading = heading == -180 ? 180 : heading;
        }
        EXPECT_EQ(headings, testCase.headings) << testCase.name;
    }
}

TEST(SidewaysModifier, LevelTwoFiresTwoParallelProjectilesToEachSide) {
    SidewaysModifier sideways;
    sideways.SetLevel(2);
    const FiredShot fired = FireWith(
        [&](Projectile& shot, const NewProjectileCallback& launch) { sideways.OnBeforeFire(shot, launch); });
    ASSERT_EQ(fired.launched.size(), 5u);
    // Each pair flies along x, 0.4 apart across it (along z).
    EXPECT_NEAR(std::abs(fired.launched[0].startPosition.z - fired.launched[1].startPosition.z), 0.4f, 1e-5f);
    EXPECT_NEAR(std::abs(fired.launched[2].startPosition.z - fired.launched[3].startPosition.z), 0.4f, 1e-5f);
    // The product is negative just when the two x directions have opposite signs, so the test does
    // not fix which side is served first.
    EXPECT_LT(fired.launched[0].direction.x * fired.launched[2].direction.x, 0) << "one pair to each side";
}

TEST(NumberModifiers, CountsAreSetAndRatesAdded) {
    Projectile shot;
    // Starts at 4 so that the result of 2 shows the count being replaced; adding would give 6.
    shot.repeating = 4;
    MultipleShotsModifier multiple;
    multiple.SetLevel(2);
    multiple.OnCreate(shot);
    EXPECT_EQ(shot.repeating, 2);

    RicochetModifier ricochet;
    ricochet.OnCreate(shot);
    EXPECT_EQ(shot.ricochet, 1);
    EXPECT_EQ(shot.ricochetRange, 200);

    CriticalChanceModifier chance;
    chance.SetLevel(3);
    chance.OnCreate(shot);
    EXPECT_NEAR(shot.critChance, 0.35f, 1e-6f);

    ReloadModifier reload;
    reload.PercentagePerLevel = 20;
    // The rate starts again at 2 for each level, and both expect 2 × 1.2 = 2.4. If the percentage
    // grew with the level, level 3 would give 2 × 1.6 = 3.2.
    for (int level : {1, 3}) {
        reload.SetLevel(level);
        float fireRate = 2;
        reload.OnReload(fireRate);
        EXPECT_NEAR(fireRate, 2.4f, 1e-6f) << "level " << level << ": the level is not used";
    }
}

TEST(NumberModifiers, DamageGrowsByWholePointsOfTheDamageSoFar) {
    // The gain at level 2 is 20 % of the damage with the fraction dropped: 25 gains 5, while 24
    // gains the whole part of 4.8 and ends at 28.
    for (const auto& [base, expected] : {std::pair{25, 30}, std::pair{24, 28}}) {
        DamageModifier damage;
        damage.SetLevel(2);
        Projectile shot;
        shot.damage = base;
        damage.OnCreate(shot);
        EXPECT_EQ(shot.damage, expected) << base;
    }
    KnockbackModifier knockback;
    knockback.SetLevel(3);
    Projectile shot;
    shot.knockBack = 1;
    knockback.OnCreate(shot);
    EXPECT_NEAR(shot.knockBack, 1.3f, 1e-6f);
}

TEST(NumberModifiers, BounceReplacesTheAuthoredCount) {
    Projectile shot;
    // Starts at 2 so that a result of 1 can only come from replacing the count; adding would give
    // 3.
    shot.bounces = 2;
    BounceModifier bounce;
    bounce.OnCreate(shot);
    EXPECT_EQ(shot.bounces, 1);
}

// Fires `shots` shots through the modifier and gives the numbers of the shots it triggered on.
std::vector<int> TriggeringShots(HomingMissileModifier& modifier, int shots) {
    std::vector<int> triggered;
    const NewProjectileCallback none = [](const Projectile&) {};
    for (int shot = 1; shot <= shots; ++shot) {
        Projectile projectile;
        // The launch callback discards what it gets, so a trigger is recognised by the counter
        // falling back to 0. The value before the call tells such a reset from a counter that was
        // at 0 already. Shot numbers restart at 1 in each call, while the modifier's counter
        // carries on.
        const int before = modifier.shotsTaken;
        modifier.OnFire(projectile, none);
        if (modifier.shotsTaken == 0 && before > 0) {
            triggered.push_back(shot);
        }
    }
    return triggered;
}

TEST(ChanceModifiers, ShotCountTriggersEveryFourthShotAndCarriesItsCountOn) {
    HomingMissileModifier missiles;
    missiles.type = ProcType::Shots;
    // The twelfth shot triggers, so the counter stands at 0 when the next two shots are fired.
    EXPECT_EQ(TriggeringShots(missiles, 12), (std::vector<int>{4, 8, 12}));
    // The count lives on the modifier: two more shots are remembered for the next run.
    TriggeringShots(missiles, 2);
    EXPECT_EQ(missiles.shotsTaken, 2);
    missiles.SetLevel(2);
    EXPECT_EQ(missiles.currentShots(), 6);
    // The count is worked out when asked for, not fixed by SetLevel: clearing the flag takes it
    // from 6 to 3 although the level is still 2.
    missiles.upgradeEveryLevel = false;
    EXPECT_EQ(missiles.currentShots(), 3);
}

TEST(ChanceModifiers, ChanceGrowsWithTheLevelUpToCertainty) {
    HomingMissileModifier missiles;
    missiles.SetLevel(11);
    EXPECT_FLOAT_EQ(missiles.currentOccurence(), 1);
    // Each decision may be a random draw, so a single success would prove little about a chance of
    // 1.
    for (int shot = 0; shot < 50; ++shot) {
        EXPECT_TRUE(missiles.isAvailable());
    }
    missiles.upgradeEveryLevel = false;
    EXPECT_FLOAT_EQ(missiles.currentOccurence(), 0.5f);
    // Growth is switched on again, but the first level adds nothing to the base, which leaves a
    // chance of 0.
    missiles.baseOccurence = 0;
    missiles.upgradeEveryLevel = true;
    missiles.SetLevel(1);
    int triggered = 0;
    for (int shot = 0; shot < 200; ++shot) {
        triggered += missiles.isAvailable() ? 1 : 0;
    }
    EXPECT_LE(triggered, 1) << "only a draw of exactly 0 passes a chance of 0";
}

} // namespace
} // namespace floorbound
