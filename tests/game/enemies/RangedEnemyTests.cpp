/*
 * Runs shooters and grenade lobbers in a level and checks when attacks start and end, what a shot
 * or grenade carries, and how shots and markers are reused. RangedWorld writes the templates, and
 * StartRoom must come first in each test: it builds the room, the settings, the projectile pool
 * and the recording character. Enemies from Add are then configured and initialised, and the tests
 * mostly call Shoot or ThrowGrenade themselves. Shots live in the pool, while grenades are found
 * under the level's parent object.
 */
#include "tests/game/enemies/StruckCharacter.h"
#include "tests/game/levels/LevelWorld.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/TrailRenderer.h"
#include "game/core/GameSettings.h"
#include "game/enemies/DualWieldEnemy.h"
#include "game/enemies/EnemyGrenade.h"
#include "game/enemies/EnemyProjectile.h"
#include "game/enemies/EnemyProjectilePool.h"
#include "game/enemies/EnemySettings.h"
#include "game/enemies/GrenadeLobberEnemy.h"
#include "game/enemies/Indicator.h"
#include "game/enemies/Projectile.h"
#include "game/enemies/RangedEnemy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace floorbound {
namespace {

using testing::StruckCharacter;

// Ranged kinds made in code in a test room, with the level's enemy projectile pool, a grenade and a
// marker template, and a character on the character layer.
class RangedWorld : public testing::LevelWorld {
protected:
    RangedWorld() {
        WriteTemplate("test/enemy_projectile", R"({"name": "Shot", "layer": 9, "components": [
            {"type": "EnemyProjectile", "speed": 10},
            {"type": "ProjectileFlight", "radius": 0.2, "solidLayers": [{"layer": 10}]},
            {"type": "TrailRenderer", "time": 1}]})");
        WriteTemplate("test/enemy_grenade", R"({"name": "Grenade", "layer": 9, "components": [
            {"type": "EnemyGrenade", "body": ".", "timeToTarget": 1, "maxThrowHeigth": 3},
            {"type": "Rigidbody", "mass": 1, "useGravity": false},
            {"type": "SphereCollider", "isTrigger": true, "radius": 0.2}]})");
        WriteTemplate("test/marker",
                      R"({"name": "Marker", "components": [{"type": "Indicator", "landingSprite": "Disc"}],
            "children": [{"name": "Disc", "components": [{"type": "MeshRenderer", "mesh": "disc"}]}]})");
    }

    // `ground` adds a grenade surface under the room; `wallAt`, when above 0, a wall across it there.
    void StartRoom(bool ground = false, float wallAt = 0) {
        // Collects the extra objects for the room's JSON list. The comma is added only when the
        // ground is there too, since a leading one would break the list.
        std::string children =
            ground
                ? R"({"name": "Ground", "layer": 17, "position": [0, -0.5, 10], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]})"
                : "";
        if (wallAt > 0) {
            children += (children.empty() ? "" : ", ") + WallAt(0, wallAt, 12);
        }
        WriteRoom("test/room", children);
        Start();
        worldData.levelTemplates = Rooms({"test/room"});
        // Together with the level multiplier of 1.5 this turns an attack damage of 5 into floor(2
        // x 5) = 10 and then floor(1.5 x 10) = 15.
        SetScaling(2);
        worldData.levelDamageMultiplier = 1.5f;
        settings = &world.scene.CreateObject("Settings").AddComponent<GameSettings>();
        settings->internalUpgradeSettings = SettingsRef<InternalUpgradeSettings>(&scaling);
        settings->enemySettings = SettingsRef<EnemySettings>(&enemySettings);
        world.controller.gameSettings = Ref<GameSettings>(settings);
        levels->enemySurroundings.settings = settings->enemySettings;
        levels->enemySurroundings.scaling = settings->internalUpgradeSettings;

        SceneObject& poolObject = world.scene.CreateObject("Enemy projectiles");
        pool = &poolObject.AddComponent<EnemyProjectilePool>();
        pool->objectTemplate = TemplateRef(content.FindTemplate("test/enemy_projectile"));
        levels->enemyProjectilePool = Ref<EnemyProjectilePool>(pool);
        // Comes after the settings and the pool are attached, so that the level is initialised
        // with both in place.
        levels->Initialize(world.controller);

        struck = &testing::AddStruckCharacter(world.scene);
        levels->character = Ref<LevelCharacter>(struck);
        gameloop->StartGame();
        RunFrames(40); // the start-up delay
    }
    void SetScaling(float damage) {
        scaling.internalMilestoneUpgrades.clear();
        // The curves are told apart by position, and the middle one is the damage. The outer two
        // stay at 1, and clearing the list first keeps a repeated call from pushing new values
        // behind the old ones.
        for (const float value : {1.0f, damage, 1.0f}) {
            MilestoneConfiguration curve;
            curve.baseValue = value;
            scaling.internalMilestoneUpgrades.push_back(curve);
        }
    }
    // Gives defaults that a test may override, but before AddAndInitializeEnemy: damage is scaled
    // during initialisation, so a later change would stay unscaled.
    template <class Kind> Kind& Add(const char* name, glm::vec3 position = {0, 0, 8}) {
        SceneObject& object = world.scene.CreateObject(name);
        object.SetLayer(12);
        object.GetTransform().SetParent(&levelParent->GetTransform(), false);
        object.GetTransform().SetPosition(position);
        Kind& enemy = object.AddComponent<Kind>();
        enemy.useAIStates = true;
        enemy.attackDamage = 5;
        enemy.attackRange = 5;
        return enemy;
    }
    // Parented with a local offset, so the socket moves and turns with its enemy.
    SceneObject& Socket(Enemy& enemy, glm::vec3 offset) {
        SceneObject& socket = world.scene.CreateObject("Socket");
        socket.GetTransform().SetParent(&enemy.GetTransform(), false);
        socket.GetTransform().SetLocalPosition(offset);
        return socket;
    }
    void MoveCharacter(glm::vec3 position) { struck->GetTransform().SetPosition(position); }
    // Both hits do 1 damage without a critical hit or a push, so a change of state afterwards
    // comes from being hit twice and not from the harm done.
    void HitTwice(Enemy& enemy) {
        SceneObject& bullet = world.scene.CreateObject("Bullet");
        const Projectile shot({0, 1, 0}, {0, 0, 1});
        Projectile gentle = shot;
        gentle.damage = 1;
        gentle.critChance = -1;
        gentle.knockBack = 0;
        enemy.Hit(bullet, gentle, {0, 1, 8});
        enemy.Hit(bullet, gentle, {0, 1, 8});
    }
    GrenadeLobberEnemy& AddLobber(glm::vec3 position = {0, 0, 8}) {
        auto& lobber = Add<GrenadeLobberEnemy>("Lobber", position);
        lobber.grenadeTemplate = TemplateRef(content.FindTemplate("test/enemy_grenade"));
        lobber.grenadeIndicatorTemplate = TemplateRef(content.FindTemplate("test/marker"));
        lobber.grenadeDamage = 4;
        lobber.grenadeArea = 2;
        // A held throw: the test calls ThrowGrenade itself.
        lobber.attackRange = 0;
        levels->AddAndInitializeEnemy(lobber);
        return lobber;
    }
    // Counts grenades that still exist. One that has landed is gone once its frame is over, so an
    // empty list means that none is in flight.
    std::vector<EnemyGrenade*> Grenades() {
        std::vector<EnemyGrenade*> grenades;
        levelParent->GetComponentsInChildren(grenades);
        return grenades;
    }

    InternalUpgradeSettings scaling;
    EnemySettings enemySettings;
    GameSettings* settings = nullptr;
    EnemyProjectilePool* pool = nullptr;
    StruckCharacter* struck = nullptr;
};

TEST_F(RangedWorld, AnAttackLastsAtMostItsLongestShootingTimeAndEndsOnceTheTargetIsTwiceTheRangeAway) {
    StartRoom();
    auto& shooter = Add<RangedEnemy>("Shooter");
    shooter.shootingTime = {1, 3};
    shooter.chaseRange = 50; // after the attack it chases, without an agent: it stays walking
    levels->AddAndInitializeEnemy(shooter);
    MoveCharacter({0, 0, 0}); // 8 away, inside 2 x 5
    RunFrames(2);
    ASSERT_EQ(shooter.GetCurrentState(), EnemyState::attacking);
    // The two frames above and these 181 make just over 3 seconds, the upper end of shootingTime,
    // so no draw from the range can still be running.
    RunFrames(181);
    EXPECT_NE(shooter.GetCurrentState(), EnemyState::attacking) << "3 seconds at most";

    shooter.SetState(EnemyState::idle);
    RunFrames(2);
    ASSERT_EQ(shooter.GetCurrentState(), EnemyState::attacking);
    // From z 8 to z -2 is exactly 10, which shows that the limit itself already ends the attack.
    // Only a few frames have passed since it began, far less than the shortest shooting time of 1
    // second, so the clock cannot be the cause.
    MoveCharacter({0, 0, -2}); // exactly 2 x attackRange away
    RunFrames(1);
    EXPECT_NE(shooter.GetCurrentState(), EnemyState::attacking);
}

TEST_F(RangedWorld, AWalkingShooterHitTwiceAttacksAndAWalkingLobberHitTwiceStops) {
    StartRoom();
    MoveCharacter({0, 0, 0});
    auto& shooter = Add<DualWieldEnemy>("Dual shooter", {-3, 0, 8});
    shooter.chaseRange = 50; // chases without an agent: it stays walking
    levels->AddAndInitializeEnemy(shooter);
    GrenadeLobberEnemy& lobber = AddLobber({3, 0, 8});
    lobber.chaseRange = 50;
    // The two kinds differ in type, so the list names their common base. Walking is set by hand,
    // and the two frames after it show that neither leaves that state until it is hit.
    for (Enemy* enemy : std::initializer_list<Enemy*>{&shooter, &lobber}) {
        enemy->SetState(EnemyState::walking);
    }
    RunFrames(2);
    ASSERT_EQ(shooter.GetCurrentState(), EnemyState::walking);
    ASSERT_EQ(lobber.GetCurrentState(), EnemyState::walking);
    HitTwice(shooter);
    HitTwice(lobber);
    EXPECT_EQ(shooter.GetCurrentState(), EnemyState::attacking);
    EXPECT_EQ(lobber.GetCurrentState(), EnemyState::idle);
}

TEST_F(RangedWorld, ADualShotIsTwoProjectilesWithTheScaledDamageAndNeedsTwoSocketsAndALivingShooter) {
    StartRoom();
    MoveCharacter({0, 0, 0});
    struct Case {
        const char* what;
        int sockets;
        bool dead;
        int expectedShots;
    };
    // A third socket stays unused, and with a single socket no shot leaves at all instead of one.
    const Case cases[] = {
        {"two sockets of three", 3, false, 2}, {"one socket", 1, false, 0}, {"dead", 2, true, 0}};
    for (const Case& test : cases) {
        // Empties the pool of the previous case's shots, so that the count and the indexes into
        // the active list belong to this case.
        pool->ClearActive();
        auto& shooter = Add<DualWieldEnemy>("Dual shooter");
        for (int socket = 0; socket < test.sockets; ++socket) {
            shooter.projectileSockets.emplace_back(
                &Socket(shooter, {socket == 0 ? -0.4f : 0.4f, 1.2f, 0.6f}));
        }
        // No random spread. Since no frame runs between the shot and the checks either, each
        // projectile is still at its socket.
        shooter.minMaxOffset = {0, 0};
        levels->AddAndInitializeEnemy(shooter);
        if (test.dead) {
            shooter.Die(nullptr, false);
        }
        shooter.Shoot();
        ASSERT_EQ(pool->ActiveCount(), test.expectedShots) << test.what;
        for (const Ref<EnemyProjectile>& projectile : pool->active) {
            EXPECT_EQ(projectile->damage, 15) << "floor(1.5 x floor(2 x 5))";
            EXPECT_EQ(projectile->GetOwner(), "Dual shooter");
            EXPECT_TRUE(projectile->Object().ActiveSelf());
        }
        if (test.expectedShots == 2) {
            for (std::size_t shot = 0; shot < 2; ++shot) {
                const glm::vec3 socket = shooter.projectileSockets[shot]->GetTransform().Position();
                EXPECT_LT(glm::distance(pool->active[shot]->Position(), socket), 0.01f) << "socket order";
            }
        }
        if (shooter.IsAlive()) {
            world.scene.Destroy(shooter.Object());
        }
        RunFrames(1);
    }
}

TEST_F(RangedWorld, AShotEndsOnAWallAndAReusedOneShowsNoOldTrail) {
    // The wall stands at z 3 and the shooter at z 8. At speed 10 the shot needs about half a
    // second, some 30 frames, so the limit of 90 below is reached only if the wall fails to stop
    // it.
    StartRoom(false, 3);
    MoveCharacter({0, 0, 0});
    auto& shooter = Add<RangedEnemy>("Shooter");
    shooter.projectileSocket = Ref<SceneObject>(&Socket(shooter, {0, 1, 0.6f}));
    levels->AddAndInitializeEnemy(shooter);
    shooter.Shoot();
    ASSERT_EQ(pool->ActiveCount(), 1);
    EnemyProjectile* first = pool->active[0].Get();
    TrailRenderer* trail = first->Object().GetComponent<TrailRenderer>();
    ASSERT_NE(trail, nullptr);
    bool streaked = false;
    for (int frame = 0; frame < 90 && pool->ActiveCount() == 1; ++frame) {
        RunFrames(1);
        // The trail is sampled by hand with the loop's own time. More than one point means that a
        // streak existed, without which the empty trail at the end would prove nothing.
        trail->Sample(frame * frameTime);
        streaked = streaked || trail->Points().size() > 1;
    }
    ASSERT_TRUE(streaked);
    ASSERT_EQ(pool->ActiveCount(), 0) << "the wall ended the flight and the shot went back to the pool";
    EXPECT_FALSE(first->Object().ActiveSelf());

    shooter.Shoot();
    // The pool hands out the very object that hit the wall, so the trail checked next is the one
    // that held the old points.
    ASSERT_EQ(pool->active[0].Get(), first) << "reused";
    EXPECT_TRUE(trail->Points().empty());
}

TEST_F(RangedWorld, AGrenadeIsAimedHalfAUnitBelowTheCharacterAndAtMostTheOffsetAway) {
    StartRoom();
    MoveCharacter({1, 0.5f, 2});
    GrenadeLobberEnemy& lobber = AddLobber();
    lobber.projectileSocket = Ref<SceneObject>(&Socket(lobber, {0.4f, 2, 0}));
    // Repeated because each throw draws a new offset. The character's height of 0.5 less half a
    // unit puts the target at y 0, and the limit of 2.05 leaves a little over the largest offset.
    for (int throwNumber = 0; throwNumber < 6; ++throwNumber) {
        lobber.ThrowGrenade();
        const std::vector<EnemyGrenade*> grenades = Grenades();
        ASSERT_EQ(grenades.size(), 1u);
        const Ref<EnemyGrenade> grenade(grenades[0]);
        // No surface to land on: after its flight time the grenade passes its target spot.
        RunFrames(60);
        ASSERT_TRUE(grenade);
        const glm::vec3 at = grenade->Position();
        EXPECT_NEAR(at.y, 0, 0.2f);
        EXPECT_LE(std::hypot(at.x - 1, at.z - 2), 2.05f);
        const Indicator* marker = lobber._indicatorList.back().Get();
        EXPECT_EQ(marker->GetTransform().Position().y, 0) << "markers lie on the floor";
        EXPECT_LE(std::hypot(marker->GetTransform().Position().x - at.x,
                             marker->GetTransform().Position().z - at.z),
                  0.1f);
        world.scene.Destroy(grenade->Object());
        // Nothing landed, so nothing has hidden the marker. Hiding it here lets the next throw
        // reuse it, which keeps the last entry in the list the current one.
        marker->Object().SetActive(false);
        RunFrames(1);
    }
}

TEST_F(RangedWorld, GrenadesHurtOnlyInsideTheirRadiusHideTheirMarkersAndTheMarkersAreReused) {
    StartRoom(true);
    MoveCharacter({0, 0, 0});
    GrenadeLobberEnemy& lobber = AddLobber({0, 0, 8});
    lobber.projectileSocket = Ref<SceneObject>(&Socket(lobber, {0, 2, 0}));
    // Without an offset each grenade goes to where the character stood when it was thrown.
    lobber.minMaxOffset = {0, 0};
    EXPECT_EQ(lobber.grenadeDamage, 12) << "scaled like the attack damage: floor(1.5 x floor(2 x 4))";

    lobber.ThrowGrenade(); // at the character
    // Moved while the first grenade is in the air: it lands 5 units away and misses, and the
    // second one is aimed at the new place.
    MoveCharacter({5, 0, 0});
    lobber.ThrowGrenade(); // 5 from where the first lands, outside its radius of 2
    ASSERT_EQ(lobber._indicatorList.size(), 2u) << "two grenades in the air, two markers";
    const Indicator* first = lobber._indicatorList[0].Get();
    EXPECT_TRUE(first->IsActive());
    // The flight takes 60 frames, and the other 30 leave time for landing and for hiding the
    // markers.
    RunFrames(90);
    EXPECT_TRUE(Grenades().empty()) << "both landed";
    ASSERT_EQ(struck->blows.size(), 1u) << "only the second was near the character";
    EXPECT_EQ(struck->blows[0].hitBy, "Lobber");
    EXPECT_EQ(struck->blows[0].damage, 12);
    EXPECT_FALSE(lobber._indicatorList[0]->IsActive());
    EXPECT_FALSE(lobber._indicatorList[1]->IsActive());

    // Both markers are hidden by now. The throw takes the first, so the next free one is the
    // second and the list does not grow.
    lobber.ThrowGrenade();
    EXPECT_EQ(lobber._indicatorList.size(), 2u);
    EXPECT_EQ(lobber.GetIndicator(), lobber._indicatorList[1].Get()) << "the first is shown again";
    EXPECT_TRUE(first->IsActive());

    lobber.Die(nullptr, false);
    lobber.ThrowGrenade();
    // The one left is the grenade thrown just before the death. No frame has run since, so it is
    // still in the air.
    EXPECT_EQ(Grenades().size(), 1u) << "a dead lobber throws nothing";
}

} // namespace
} // namespace floorbound
