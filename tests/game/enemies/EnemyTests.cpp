/*
 * Checks how enemies scale, take hits, die, change state, get knocked back and shed their props,
 * inside a running test level. StartRoom builds the room and settings and starts the game;
 * AddEnemy then makes a recording enemy that the test adjusts and hands to AddAndInitializeEnemy.
 * That order matters, as scaling is applied to the values set beforehand. Enemies are held for a
 * short time after StartGame, so tests that need them active first run 40 frames. PropWorld adds
 * art settings and an enemy wearing two props.
 */
#include "tests/game/levels/LevelWorld.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/Projectile.h"
#include "game/core/ArtSettings.h"
#include "game/core/GameSettings.h"
#include "game/enemies/DroppableProps.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemySettings.h"
#include "game/levels/LevelSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace floorbound {
namespace {

// An enemy that records what its hooks were asked to do.
class RecordingEnemy : public Enemy {
public:
    void OnReachMaxHitTolerance() override { toleranceHooks += 1; }
    Routine DoIdle() override {
        statesEntered.push_back(EnemyState::idle);
        // Far longer than a test runs, so the state does not end by itself and the list holds just
        // the changes asked for.
        co_await Seconds(1000);
    }
    Routine DoWalking() override {
        statesEntered.push_back(EnemyState::walking);
        co_await Seconds(1000);
    }
    int toleranceHooks = 0;
    std::vector<EnemyState> statesEntered;
};

// The level world with game settings (enemy scaling and enemy tuning) and enemies made in code.
class EnemyWorld : public testing::LevelWorld {
protected:
    void StartRoom(float healthMultiplier = 1, float damageMultiplier = 1) {
        // Fills in neutral scaling only if the test has chosen none, so a call to SetScaling has
        // to come before StartRoom.
        if (scaling.internalMilestoneUpgrades.empty()) {
            SetScaling(1, 1);
        }
        WriteRoom("test/room");
        Start();
        worldData.levelTemplates = Rooms({"test/room"});
        worldData.levelHealthMultiplier = healthMultiplier;
        worldData.levelDamageMultiplier = damageMultiplier;
        settings = &world.scene.CreateObject("Settings").AddComponent<GameSettings>();
        settings->internalUpgradeSettings = SettingsRef<InternalUpgradeSettings>(&scaling);
        settings->enemySettings = SettingsRef<EnemySettings>(&enemySettings);
        world.controller.gameSettings = Ref<GameSettings>(settings);
        levels->enemySettings = settings->enemySettings;
        // Comes last because the level data and settings must be in place when the run begins. The
        // start-up delay is still running when this returns.
        gameloop->StartGame();
    }
    // A flat curve per scaling id: EnemyHP, EnemyDamage, EnemySpawnRate.
    void SetScaling(float health, float damage) {
        scaling.internalMilestoneUpgrades.clear();
        // The position in the list is the scaling id, so this order must stay. The spawn rate is
        // fixed at 1.
        for (const float value : {health, damage, 1.0f}) {
            MilestoneConfiguration curve;
            curve.baseValue = value;
            scaling.internalMilestoneUpgrades.push_back(curve);
        }
    }
    RecordingEnemy& AddEnemy(int health, glm::vec3 position = {0, 0, 8}) {
        SceneObject& object = world.scene.CreateObject("Recording enemy");
        object.SetLayer(12);
        object.GetTransform().SetParent(&levelParent->GetTransform(), false);
        object.GetTransform().SetPosition(position);
        RecordingEnemy& enemy = object.AddComponent<RecordingEnemy>();
        // Set before the level initialises the enemy, which scales this value and takes maxHealth
        // from the result.
        enemy.health = health;
        // The test character stands at the origin: out of reach unless a test says otherwise.
        enemy.attackRange = 0;
        return enemy;
    }
    // A critChance of 1 makes each shot critical and -1 rules it out, which keeps chance out of
    // the tests.
    static Projectile Shot(int damage, float critChance, float critMultiplier = 2, float knockBack = 0) {
        Projectile projectile({0, 1, 0}, {0, 0, 1});
        projectile.damage = damage;
        projectile.critChance = critChance;
        projectile.critMultiplier = critMultiplier;
        projectile.knockBack = knockBack;
        return projectile;
    }

    InternalUpgradeSettings scaling;
    EnemySettings enemySettings;
    GameSettings* settings = nullptr;
};

TEST_F(EnemyWorld, HealthAndBothDamagesScaleWithTheLevelEachInItsOwnOrder) {
    // Has to come first, or StartRoom would fill in the neutral curves.
    SetScaling(1.2f, 2);
    StartRoom(1.5f, 1.5f);
    RecordingEnemy& enemy = AddEnemy(100);
    enemy.attackDamage = 5;
    enemy.collisionDamage = 5;
    levels->AddAndInitializeEnemy(enemy);
    // 100 x 1.2 from the scaling curve x 1.5 from the level gives 180.
    EXPECT_EQ(enemy.health, 180);
    EXPECT_EQ(enemy.maxHealth, 180);
    EXPECT_EQ(enemy.attackDamage, 15) << "floor(1.5 x floor(2 x 5))";
    // Rounding down at each step makes the order visible. Attack damage goes 5, 10, 15, while
    // collision damage goes 5, 7.5 cut to 7, then 14.
    EXPECT_EQ(enemy.collisionDamage, 14) << "floor(2 x floor(1.5 x 5))";
}

TEST_F(EnemyWorld, ProjectileDamageRollsCriticalsAndOnHitNeverExceedsTheHealthLeft) {
    StartRoom();
    struct Case {
        int health;
        Projectile projectile;
        int expectedHealth;
        int expectedOnHit;
    };
    const Case cases[] = {
        {100, Shot(10, 1, 0.5f), 85, 15}, // always critical: 10 + floor(0.5 x 10)
        {100, Shot(10, -1), 90, 10},      // never critical
        {12, Shot(10, 1, 2), 0, 12},      // 30 damage against 12 health
    };
    for (const Case& test : cases) {
        RecordingEnemy& enemy = AddEnemy(test.health);
        levels->AddAndInitializeEnemy(enemy);
        std::vector<int> absorbed;
        // OnHit passes on the health really lost. In the last case the shot does 10 + 20 = 30, but
        // the listener must hear 12.
        enemy.OnHit.AddListener([&absorbed](int damage) { absorbed.push_back(damage); });
        enemy.Hit(enemy.Object(), test.projectile, enemy.Position());
        EXPECT_EQ(enemy.health, test.expectedHealth);
        // Comparing the whole list also checks that the event came exactly once for the hit.
        EXPECT_EQ(absorbed, std::vector<int>{test.expectedOnHit});
        EXPECT_EQ(enemy.IsAlive(), test.expectedHealth > 0);
    }
}

TEST_F(EnemyWorld, EverySecondSurvivingHitRunsTheToleranceHookAndAKillingHitDoesNot) {
    StartRoom();
    RecordingEnemy& enemy = AddEnemy(5);
    levels->AddAndInitializeEnemy(enemy);
    const Projectile shot = Shot(1, -1);
    // The hook runs on the second and fourth hits. Four shots of 1 bring the health from 5 down to
    // 1, so the next one kills.
    const int expectedHooks[] = {0, 1, 1, 2};
    for (const int expected : expectedHooks) {
        enemy.Hit(enemy.Object(), shot, enemy.Position());
        EXPECT_EQ(enemy.toleranceHooks, expected);
    }
    ASSERT_EQ(enemy.health, 1);
    // Leaves the enemy one hit short of its tolerance, so the hook would run if the killing hit
    // were counted.
    enemy.myHitTolerance = 1;
    enemy.Hit(enemy.Object(), shot, enemy.Position());
    EXPECT_FALSE(enemy.IsAlive());
    EXPECT_EQ(enemy.toleranceHooks, 2) << "the killing hit is not counted";
}

TEST_F(EnemyWorld, TwoExplosionsInOneFrameGiveOneDeathOneDropAndOneEvent) {
    StartRoom();
    RecordingEnemy& enemy = AddEnemy(10);
    enemy.droppedCurrency = BigValue(5);
    levels->AddAndInitializeEnemy(enemy);
    int deaths = 0;
    levels->OnEnemyDied.AddListener([&deaths](Enemy&) { deaths += 1; });
    SceneObject& bomb = world.scene.CreateObject("Bomb");
    enemy.DoDamage(10, &bomb, true);
    // No frame runs between the two calls, so the enemy's object is still there and the second
    // blow reaches an enemy that is already dead.
    enemy.DoDamage(10, &bomb, true);
    EXPECT_EQ(deaths, 1);
    // 5 and not 10: the second blow must not pay out the currency again.
    EXPECT_EQ(levels->expectedEndCurrency.ToFloat(), 5);
    // Only the true entries are counted, so a false one recorded while the room starts does not
    // matter.
    EXPECT_EQ(std::count(clears.begin(), clears.end(), true), 1) << "the room is cleared by the one death";
}

TEST_F(EnemyWorld, AStateAskedForDuringTheStartUpDelayIsAppliedAfterItWithTheLastRequest) {
    struct Case {
        std::vector<EnemyState> requests;
        EnemyState applied;
    };
    const Case cases[] = {
        {{EnemyState::walking}, EnemyState::walking},
        {{EnemyState::walking, EnemyState::idle}, EnemyState::idle},
        {{EnemyState::idle, EnemyState::walking}, EnemyState::walking},
    };
    StartRoom();
    for (const Case& test : cases) {
        // Starts the delay afresh for each case. Requests made without it would not test what
        // happens while enemies are held.
        gameloop->StartGame();
        ASSERT_FALSE(levels->EnemiesEnabled());
        RecordingEnemy& enemy = AddEnemy(10);
        enemy.useAIStates = true;
        levels->AddAndInitializeEnemy(enemy);
        for (const EnemyState state : test.requests) {
            enemy.SetState(state);
        }
        RunFrames(20);
        EXPECT_TRUE(enemy.statesEntered.empty()) << "nothing changes while enemies are held";
        RunFrames(20);
        ASSERT_TRUE(levels->EnemiesEnabled());
        // One entry in all: with walking and then idle requested, walking must not be entered
        // first.
        EXPECT_EQ(enemy.statesEntered, std::vector<EnemyState>{test.applied});
        EXPECT_EQ(enemy.GetCurrentState(), test.applied);
        // Ends the run so that the next pass can start another one.
        gameloop->CancelRun();
    }
}

TEST_F(EnemyWorld, KnockBackNeedsNavigationAndWeightDoublesItsSpeedAndDuration) {
    StartRoom();
    // Waits out the start-up delay, so the enemies below are not held while they are pushed.
    RunFrames(40);
    struct Result {
        float distance = 0;
        int framesMoving = 0;
    };
    // Pushes a new enemy once and measures how far it gets and for how many frames it moves
    // outwards.
    const auto push = [this](bool useNavigation, float weight) {
        RecordingEnemy& enemy = AddEnemy(100, {0, 0, 2});
        enemy.Object().AddComponent<NavMeshAgent>();
        enemy.navigationAgent = Ref<NavMeshAgent>(enemy.Object().GetComponent<NavMeshAgent>());
        enemy.useNavigation = useNavigation;
        enemy.weight = weight;
        levels->AddAndInitializeEnemy(enemy);
        RunFrames(2);
        // The path ends where the enemy stands, so the agent itself gives no outward movement that
        // could be mistaken for the push.
        enemy.navigationAgent->SetDestination(enemy.Position());
        const glm::vec3 start = enemy.Position();
        enemy.KnockBack({0, 0, 0.1f});
        // Afterwards the agent walks back to where its path ends; the push is the way out.
        Result result;
        for (int frame = 0; frame < 120; ++frame) {
            RunFrames(1);
            const float distance = glm::distance(enemy.Position(), start);
            // A frame counts only if it beats the farthest distance so far by more than 0.0001.
            // Standing still and walking back therefore add nothing.
            if (distance > result.distance + 1e-4f) {
                result.distance = distance;
                result.framesMoving += 1;
            }
        }
        // Removes this enemy from play before the next push starts from the same spot.
        enemy.Die(nullptr, false);
        return result;
    };
    const Result without = push(false, 100);
    const Result light = push(true, 100);
    const Result heavy = push(true, 200);
    EXPECT_EQ(without.distance, 0);
    // Must hold before the ratios below, which divide by the light enemy's result.
    ASSERT_GT(light.distance, 0.5f);
    // Distance is speed times duration, so doubling both gives 2 x 2 = 4 times the distance, while
    // the frames moving only double.
    EXPECT_NEAR(heavy.distance / light.distance, 4, 0.3f) << "twice as fast for twice as long";
    EXPECT_NEAR(static_cast<float>(heavy.framesMoving) / static_cast<float>(light.framesMoving), 2, 0.1f);
}

// An enemy in the room wearing two props: a helmet that turns dark and a club that keeps its look.
class PropWorld : public EnemyWorld {
protected:
    static constexpr glm::vec4 helmetColour{0.6f, 0.6f, 0.65f, 1};
    static constexpr glm::vec4 clubColour{0.45f, 0.3f, 0.2f, 1};
    static constexpr glm::vec4 darkHelmetColour{0.1f, 0.1f, 0.12f, 1};

    void SetUp() override {
        // Called with no arguments, so the level multipliers are 1 and the enemy keeps its 10
        // health.
        StartRoom();
        SceneObject& art = world.scene.CreateObject("Art");
        artSettings = &art.AddComponent<ArtSettings>();
        EnemyPropDeathMaterial darkHelmet;
        darkHelmet.name = "Helmet";
        darkHelmet.propDeathMaterial.baseColour = darkHelmetColour;
        // The first entry in the list, which the helmet refers to with material id 0. The club's
        // id of -1 refers to none.
        enemyArt.propDeathMaterialList.propDeathMaterials.push_back(darkHelmet);
        artSettings->enemySettings = SettingsRef<EnemyArtSettings>(&enemyArt);
        // About 60 frames; the test that follows the thrown props counts its frames around this.
        artSettings->ragdollSettings.destroyAfterSeconds = 1;
        artSettings->ragdollSettings.projectileForce = {{300, 300}, {250, 250}};
        world.controller.artSettings = Ref<ArtSettings>(artSettings);
        RunFrames(40);
    }

    RecordingEnemy& AddPropEnemy() {
        RecordingEnemy& enemy = AddEnemy(10, {0, 0, 4});
        // Puts the enemy under the room's own transform, which is where its props are expected to
        // hang after its death.
        enemy.GetTransform().SetParent(&levels->GetCurrentLevelSettings()->GetTransform());
        helmet = &AddProp(enemy, "Helmet", {0, 2, 0}, helmetColour, 0);
        club = &AddProp(enemy, "Club", {0.5f, 1, 0}, clubColour, -1);
        // The props are attached first, so the enemy already wears them when it is initialised.
        levels->AddAndInitializeEnemy(enemy);
        return enemy;
    }
    DroppableProps& AddProp(Enemy& enemy, const char* name, glm::vec3 position, glm::vec4 colour,
                            int materialId) {
        SceneObject& object = world.scene.CreateObject(name);
        object.GetTransform().SetParent(&enemy.GetTransform(), false);
        object.GetTransform().SetLocalPosition(position);
        // Renderer, body and collider are added before the prop component, so they are there when
        // MakeDroppableProp runs.
        object.AddComponent<MeshRenderer>().material.baseColour = colour;
        object.AddComponent<Rigidbody>().SetUseGravity(false);
        object.AddComponent<BoxCollider>().SetSize(glm::vec3(0.3f));
        DroppableProps& prop = object.AddComponent<DroppableProps>();
        prop.deathPropMatID = materialId;
        // Called by hand, since the object is put together in code. The tests then expect myBody
        // and myRenderer to be set.
        prop.MakeDroppableProp();
        return prop;
    }

    EnemyArtSettings enemyArt;
    ArtSettings* artSettings = nullptr;
    DroppableProps* helmet = nullptr;
    DroppableProps* club = nullptr;
};

TEST_F(PropWorld, AKilledEnemysPropsLeaveItFlyAlongTheShotInTheirDeathMaterialAndGoAfterTheirTime) {
    RecordingEnemy& enemy = AddPropEnemy();
    // These references turn false once their object is destroyed. The fixture's raw helmet and
    // club pointers do not, so they must not be used after the props are gone.
    const Ref<DroppableProps> thrownHelmet(helmet);
    const Ref<DroppableProps> thrownClub(club);
    const glm::vec3 helmetStart = helmet->Position();
    ASSERT_TRUE(helmet->myBody->IsKinematic()) << "worn props ride the body until the death";
    const Ref<SceneObject> body(enemy.Object());

    Projectile shot = Shot(100, -1);
    // Sideways instead of the default forward direction, so movement along x can be put down to
    // the shot.
    shot.direction = {1, 0, 0};
    SceneObject& bullet = world.scene.CreateObject("Bullet");
    enemy.Hit(bullet, shot, enemy.Position());
    // The enemy's object goes away with the next frame and not within Hit itself.
    RunFrames(1);

    EXPECT_FALSE(body) << "the enemy's object is removed";
    ASSERT_TRUE(thrownHelmet && thrownClub) << "its props outlive it";
    const Transform& room = levels->GetCurrentLevelSettings()->GetTransform();
    for (DroppableProps* prop : {thrownHelmet.Get(), thrownClub.Get()}) {
        // The props must have been moved from the enemy to the room, or they would have been
        // destroyed along with it.
        EXPECT_EQ(prop->GetTransform().Parent(), &room) << prop->Object().Name();
        EXPECT_FALSE(prop->myBody->IsKinematic()) << prop->Object().Name();
    }
    EXPECT_EQ(thrownHelmet->myRenderer->material.baseColour, darkHelmetColour);
    EXPECT_EQ(thrownClub->myRenderer->material.baseColour, clubColour) << "a prop without a death material";

    RunFrames(5);
    const glm::vec3 flown = thrownHelmet->Position() - helmetStart;
    EXPECT_GT(flown.x, 0.05f) << "thrown along the shot";
    EXPECT_GT(flown.y, 0.0f) << "and upwards";
    // 1 + 5 + 45 = 51 frames since the hit are still short of one second; the 20 after that make
    // 71 and pass it.
    RunFrames(45);
    EXPECT_TRUE(thrownHelmet) << "still flying before its time is up";
    RunFrames(20);
    EXPECT_FALSE(thrownHelmet);
    EXPECT_FALSE(thrownClub);
}

TEST_F(PropWorld, AnEnemyThatKeepsItsLookOnDeathThrowsItsPropsInTheirOwnMaterial) {
    RecordingEnemy& enemy = AddPropEnemy();
    // The helmet still has material id 0, so keeping its own colour can only come from this
    // switch.
    enemy.changeMaterialOnDeath = false;
    const Ref<DroppableProps> thrownHelmet(helmet);
    // There is no source object here, so the props must also come off when no shot gives a
    // direction.
    enemy.DoDamage(100, nullptr, false);
    RunFrames(1);
    ASSERT_TRUE(thrownHelmet && thrownHelmet->IsExploded());
    EXPECT_EQ(thrownHelmet->myRenderer->material.baseColour, helmetColour);
}

TEST_F(PropWorld, WithNoDropChanceThePropsGoWithTheEnemy) {
    // Set before the enemy is made, so the chance is already zero whenever it is read.
    enemySettings.propDropChance = 0;
    RecordingEnemy& enemy = AddPropEnemy();
    const Ref<DroppableProps> wornHelmet(helmet);
    enemy.DoDamage(100, nullptr, false);
    // Checked before a frame runs, while the dead enemy's object still exists; the reference to
    // the enemy is not used after that.
    EXPECT_TRUE(wornHelmet->GetTransform().IsChildOf(enemy.GetTransform()));
    RunFrames(1);
    // Still a child of the enemy, the helmet is destroyed together with it.
    EXPECT_FALSE(wornHelmet);
}

} // namespace
} // namespace floorbound
