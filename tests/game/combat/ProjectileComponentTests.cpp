/*
 * Follows single projectiles through wall contacts and enemy hits and checks when they fly on,
 * turn or are removed. Some tests let the physics produce the contact, while others call OnContact
 * or HitEnemy themselves to control the exact order and the step in which things happen. Those
 * tests put their walls far down the flight line, so that no real contact interferes. The fixture
 * supplies the weapon, the pool, the walls and the enemies, and Launch lets a test adjust the shot
 * before it is fired.
 */
#include "tests/game/combat/WeaponWorld.h"

#include <gtest/gtest.h>

namespace floorbound::testing {
namespace {

TEST_F(WeaponWorld, ABounceSurvivesOneWallAndLandsOnTheNext) {
    StartWeapon();
    // Two walls across the flight line, 3 ahead and 3 behind.
    Wall(glm::vec3(0, 1, 3), glm::vec3(8, 3, 1));
    Wall(glm::vec3(0, 1, -3), glm::vec3(8, 3, 1));
    ProjectileComponent& projectile =
        Launch(glm::vec3(0, 1, 0), glm::vec3(0, 0, 1), [](Projectile& shot) { shot.bounces = 1; });
    RunSeconds(0.2f);
    ASSERT_TRUE(Flying(projectile));
    EXPECT_LT(projectile.body->Velocity().z, -20) << "bounced straight back at full speed";
    EXPECT_EQ(projectile.Projectile().bounces, 0);
    // The returning shot has to cross the starting point again to reach the wall behind it, now
    // with its bounce used up.
    RunSeconds(0.3f);
    EXPECT_FALSE(Flying(projectile)) << "no bounces left at the second wall";
    EXPECT_EQ(pool->ActiveCount(), 0);
}

TEST_F(WeaponWorld, TwoWallContactsInOneStepCountOnce) {
    StartWeapon();
    Collider& wall = Wall(glm::vec3(0, 1, 30), glm::vec3(1, 1, 1));
    Collider& corner = Wall(glm::vec3(2, 1, 30), glm::vec3(1, 1, 1));
    ProjectileComponent& projectile =
        Launch(glm::vec3(0, 1, 0), glm::vec3(0, 0, 1), [](Projectile& shot) { shot.bounces = 1; });
    // No step runs between the two contacts, so the second is ignored. If it counted, the shot
    // would have no bounce left for it and would be removed.
    projectile.OnContact(wall);
    projectile.OnContact(corner);
    EXPECT_TRUE(Flying(projectile));
    EXPECT_EQ(projectile.Projectile().bounces, 0);

    RunSteps(1);
    projectile.OnContact(wall);
    EXPECT_FALSE(Flying(projectile)) << "the next step's contact is the second one";
}

// Hits are handed over as the enemies' trigger volumes do; enemies stand along the flight line.
struct HitCase {
    const char* name;
    int piercing;
    int ricochet;
    // Compared with the square of the distance: the second enemy stands 6 away from the first,
    // which makes about 36, so a range of 200 reaches it and 30 does not.
    float ricochetRange;
    bool cloned;           // made with the copy constructor, as a modifier's extra projectile is
    bool flyingAfterFirst; // after hitting the enemy at z 5
    bool turnsToSecond;    // flies on towards the enemy at (6, 5)
};

// The cases share one body: a hit on the first enemy, then a hit on the second if the projectile
// is still flying.
class WeaponHits : public WeaponWorld, public ::testing::WithParamInterface<HitCase> {};

TEST_P(WeaponHits, AHitPiercesRicochetsOrRemovesTheProjectile) {
    const HitCase& hit = GetParam();
    StartWeapon(EnemyAt(0, 5) + ", " + EnemyAt(6, 5));
    Enemy* first = EnemyNear(0, 5);
    Enemy* second = EnemyNear(6, 5);
    ASSERT_TRUE(first && second);
    ProjectileComponent& projectile =
        Launch(glm::vec3(0, 1, 4.5f), glm::vec3(0, 0, 1), [&](Projectile& shot) {
            shot.piercing = hit.piercing;
            shot.ricochet = hit.ricochet;
            shot.ricochetRange = hit.ricochetRange;
            if (hit.cloned) {
                // Goes through the copy constructor, which leaves the ricochet range behind. The
                // 200 set above becomes 0, so the shot finds no enemy to turn to.
                shot = Projectile(shot);
            }
        });
    projectile.HitEnemy(*first);
    EXPECT_EQ(first->health, 9);
    EXPECT_EQ(Flying(projectile), hit.flyingAfterFirst);
    if (hit.turnsToSecond) {
        const glm::vec3 velocity = projectile.body->Velocity();
        EXPECT_GT(velocity.x, 20) << "turned towards the second enemy";
        EXPECT_EQ(projectile.Projectile().piercing, hit.piercing) << "a ricochet does not use piercing";
    }
    if (hit.flyingAfterFirst) {
        projectile.HitEnemy(*second);
        EXPECT_EQ(second->health, 9);
    }
}

// A shot with a ricochet left does not fall back on piercing: with piercing 3 but no enemy in
// range, it is removed at the first hit. In the row above it, the ricochet succeeds and the
// piercing of 1 stays unused.
INSTANTIATE_TEST_SUITE_P(
    Cases, WeaponHits,
    ::testing::Values(HitCase{"NoPiercingIsRemoved", 0, 0, 0, false, false, false},
                      HitCase{"PiercingOnePassesTheFirst", 1, 0, 0, false, true, false},
                      HitCase{"RicochetInRangeTurnsAndKeepsPiercing", 1, 1, 200, false, true, true},
                      HitCase{"RicochetOutOfRangeIsRemovedDespitePiercing", 3, 1, 30, false, false, false},
                      HitCase{"ACloneHasNoRicochetRange", 0, 1, 200, true, false, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(WeaponWorld, PiercingOneIsRemovedByTheSecondEnemy) {
    StartWeapon(EnemyAt(0, 5) + ", " + EnemyAt(0, 8));
    ProjectileComponent& projectile =
        Launch(glm::vec3(0, 1, 4.5f), glm::vec3(0, 0, 1), [](Projectile& shot) { shot.piercing = 1; });
    projectile.HitEnemy(*EnemyNear(0, 5));
    ASSERT_TRUE(Flying(projectile));
    // The first enemy used up the piercing, so this hit removes the projectile, yet it still does
    // its damage.
    projectile.HitEnemy(*EnemyNear(0, 8));
    EXPECT_FALSE(Flying(projectile));
    EXPECT_EQ(EnemyNear(0, 8)->health, 9);
}

TEST_F(WeaponWorld, TheSameEnemyIsHitAgainOnlyAfterAContact) {
    StartWeapon(EnemyAt(0, 5));
    Enemy& enemy = *EnemyNear(0, 5);
    Collider& wall = Wall(glm::vec3(0, 1, 30), glm::vec3(1, 1, 1));
    ProjectileComponent& projectile = Launch(glm::vec3(0, 1, 4.5f), glm::vec3(0, 0, 1), [](Projectile& shot) {
        // Both counts are larger than the test needs, so the projectile is not removed early and
        // the health shows just whether a repeated hit counts.
        shot.piercing = 5;
        shot.bounces = 5;
    });
    projectile.HitEnemy(enemy);
    projectile.HitEnemy(enemy);
    EXPECT_EQ(enemy.health, 9) << "twice in a row counts once";
    projectile.OnContact(wall);
    projectile.HitEnemy(enemy);
    EXPECT_EQ(enemy.health, 8) << "a wall in between allows another hit";
}

TEST_F(WeaponWorld, AFlyingProjectileHitsAnEnemyThroughItsTriggerVolume) {
    StartWeapon(TargetAt(0, 6));
    ASSERT_EQ(levels->activeEnemies.size(), 1u);
    Enemy& enemy = *levels->activeEnemies.front();
    // The target is handed to the shooter directly, at the shot's height of 1, and from here on
    // the weapon fires and the physics finds the hit without further help.
    shooter->target = glm::vec3(0, 1, 6);
    shooter->hasTarget = true;
    RunSeconds(1.4f);
    EXPECT_EQ(weapon->shotsFired, 1);
    EXPECT_EQ(enemy.health, 9);
    EXPECT_EQ(pool->ActiveCount(), 0) << "removed by the hit";
}

} // namespace
} // namespace floorbound::testing
