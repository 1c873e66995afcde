/*
 * Drives a pack leader, a jumper, a charger, a treasure carrier and a dummy through a running
 * level and checks their states, movement, damage and payouts after set numbers of frames.
 * MeleeWorld builds the room, swaps in a character that records damage and starts the game. The
 * world tests then take an enemy from Add, set its fields, hand it to the level with
 * AddAndInitializeEnemy and run frames. Many random ranges get the same value at both ends, so
 * that a duration becomes a known frame count at 60 frames a second.
 */
#include "tests/game/levels/LevelWorld.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/GameSettings.h"
#include "game/enemies/EnemyCharging.h"
#include "game/enemies/EnemyDummy.h"
#include "game/enemies/EnemySettings.h"
#include "game/enemies/JumperEnemy.h"
#include "game/enemies/LittlePackEnemy.h"
#include "game/enemies/PackEnemy.h"
#include "game/enemies/Projectile.h"
#include "game/enemies/TreasureEnemy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace floorbound {
namespace {

// The level world with a room 24 long, a character at the origin that a stomp can find and that counts
// the damage it takes, and enemy kinds made in code.
class MeleeWorld : public testing::LevelWorld {
protected:
    // The override records the amount and does not call the base, so the tests can compare the
    // exact list of blows a stomp dealt.
    class StompedCharacter : public testing::TestCharacter {
    public:
        void DoDamage(const std::string&, int, glm::vec3, int damage) override {
            damageTaken.push_back(damage);
        }
        std::vector<int> damageTaken;
    };

    // The room list, the replacement character and the enemy settings are all in place before
    // StartGame, so the level starts with them.
    void SetUp() override {
        WriteTemplate("test/follower", R"({"name": "Follower", "layer": 12,
            "components": [{"type": "LittlePackEnemy", "health": 10},
                           {"type": "BoxCollider", "centre": [0, 1, 0], "size": [1, 2, 1]}]})");
        WriteRoom("test/room");
        Start();
        worldData.levelTemplates = Rooms({"test/room"});
        // The character made by the world is replaced by one that records its damage.
        SceneObject& body = world.scene.CreateObject("Stomped character");
        stomped = &body.AddComponent<StompedCharacter>();
        SceneObject& stompCollider = world.scene.CreateObject("Stomp collider", &body);
        stompCollider.SetLayer(JumperEnemy::stompLayer);
        SphereCollider& stompSphere = stompCollider.AddComponent<SphereCollider>();
        stompSphere.SetTrigger(true);
        // Nearly a point, so whether a stomp finds it depends on how far the jumper lands from the
        // character and hardly on the collider's own size.
        stompSphere.SetRadius(0.01f);
        levels->character = Ref<LevelCharacter>(stomped);
        // Two hits are what it takes to break off a walk; the pack leader test relies on the first
        // hit changing nothing and the second one changing the state.
        enemySettings.maxHitTolerance = 2;
        levels->enemySurroundings.settings = SettingsRef<EnemySettings>(&enemySettings);
        gameloop->StartGame();
        // Past the start-up delay: enemies act at once.
        RunFrames(40);
    }

    // Makes an enemy under the current room without initialising it, so that a test can still set
    // its fields before AddAndInitializeEnemy. The position is set after the parent, and in world
    // space, so the room's own placement does not shift it.
    template <class Kind> Kind& Add(glm::vec3 position, int health = 100) {
        SceneObject& object = world.scene.CreateObject("Enemy");
        object.SetLayer(12);
        object.GetTransform().SetParent(&levels->GetCurrentLevelSettings()->GetTransform(), false);
        object.GetTransform().SetPosition(position);
        Kind& enemy = object.AddComponent<Kind>();
        enemy.health = health;
        enemy.attackRange = 0;
        enemy.useAIStates = true;
        return enemy;
    }
    // The negative critChance keeps critical hits out, so a shot takes exactly the damage given.
    static Projectile Shot(int damage) {
        Projectile projectile({0, 1, 0}, {0, 0, 1});
        projectile.damage = damage;
        projectile.critChance = -1;
        return projectile;
    }
    // Leaves out the height, so a jumper in the air or a follower beside its leader is measured
    // along the floor.
    static float Horizontal(glm::vec3 from, glm::vec3 to) {
        return glm::distance(glm::vec2(from.x, from.z), glm::vec2(to.x, to.z));
    }

    EnemySettings enemySettings;
    StompedCharacter* stomped = nullptr;
};

// --- pack leader ------------------------------------------------------------------------------------

class PackWorld : public MeleeWorld {
protected:
    // Returns a leader that is already walking. Its ranges are set before it is initialised, so
    // the first walk and idle are drawn from them, and the 100 second idle outlasts the test.
    PackEnemy& AddLeader() {
        PackEnemy& leader = Add<PackEnemy>({0, 0, 10});
        leader.littlePackTemplate = TemplateRef(content.FindTemplate("test/follower"));
        // A destination never reached and an idle that lasts: the tests say when the leader calls.
        leader.randomPositionRange = {4, 5};
        leader.randomIdleStayTime = {100, 100};
        levels->AddAndInitializeEnemy(leader);
        RunFrames(3);
        return leader;
    }
    // Built afresh from the level's active enemies on each call, so a follower that has died is no
    // longer in it. The pointers are raw: call again after a death instead of keeping an old list.
    std::vector<LittlePackEnemy*> Followers() const {
        std::vector<LittlePackEnemy*> found;
        for (const Ref<Enemy>& enemy : levels->activeEnemies) {
            if (auto* follower = dynamic_cast<LittlePackEnemy*>(enemy.Get())) {
                found.push_back(follower);
            }
        }
        return found;
    }
};

TEST_F(PackWorld, ALeaderWithFourOfFiveFollowersAliveCallsOneSkipsTheSecondTurnAndIdlesAFrameLater) {
    PackEnemy& leader = AddLeader();
    ASSERT_EQ(leader.GetCurrentState(), EnemyState::walking);
    leader.maxSpawn = 5;
    leader.spawnCount = 2;
    leader.intervalBetweenSpawn = 0.5f;
    leader.littleEnemyCount = 4;
    // The first follower is called inside SetState itself, which is why it can be looked up below
    // before a frame has run.
    leader.SetState(EnemyState::attacking);

    ASSERT_EQ(Followers().size(), 1u) << "one follower, initialised for the room";
    LittlePackEnemy& follower = *Followers().front();
    EXPECT_EQ(follower.myPackLeader.Get(), &leader);
    EXPECT_LT(Horizontal(follower.Position(), leader.Position()), leader.distanceFromSpawner + 0.01f);
    // The call raised the count from 4 to 5, the maximum. The first turn's wait of 0.5 seconds is
    // 30 frames: after 29 the leader still attacks, and by frame 34 the second turn has found no
    // room for a follower and ended the attack.
    EXPECT_EQ(leader.littleEnemyCount, 5);
    RunFrames(29);
    EXPECT_EQ(leader.GetCurrentState(), EnemyState::attacking) << "the wait after the call";
    RunFrames(5);
    EXPECT_EQ(leader.GetCurrentState(), EnemyState::idle) << "the second turn is skipped without its wait";
    EXPECT_EQ(Followers().size(), 1u);

    // Damage equal to the remaining health kills the follower, and the count must drop at once,
    // without a frame in between. That frees one place for the next attack.
    follower.DoDamage(follower.health, nullptr, false);
    EXPECT_EQ(leader.littleEnemyCount, 4) << "the count follows the living";

    // A follower outliving its leader dies without reporting to it.
    leader.SetState(EnemyState::attacking);
    // One again, but a new one: the first follower left the active list when it died, and the
    // count of 4 allowed one more call.
    ASSERT_EQ(Followers().size(), 1u);
    LittlePackEnemy& orphan = *Followers().front();
    leader.DoDamage(leader.health, nullptr, false);
    // The frame lets the dead leader's object go, after which the follower's reference to it reads
    // as empty. The follower's own death must cope with that.
    RunFrames(1);
    ASSERT_FALSE(orphan.myPackLeader);
    orphan.DoDamage(orphan.health, nullptr, false);
    EXPECT_FALSE(orphan.IsAlive());
}

TEST_F(PackWorld, ALeaderHitTwiceOnItsWalkStopsAndCallsAtOnce) {
    PackEnemy& leader = AddLeader();
    ASSERT_EQ(leader.GetCurrentState(), EnemyState::walking);
    // The first hit stays below the tolerance of 2 set in SetUp, so the walk goes on. Damage of 1
    // against 100 health keeps the leader alive through both hits.
    leader.Hit(leader.Object(), Shot(1), leader.Position());
    EXPECT_EQ(leader.GetCurrentState(), EnemyState::walking);
    leader.Hit(leader.Object(), Shot(1), leader.Position());
    EXPECT_EQ(leader.GetCurrentState(), EnemyState::attacking);
    EXPECT_EQ(leader.littleEnemyCount, 1);
    EXPECT_EQ(Followers().size(), 1u);
}

// --- jumper -----------------------------------------------------------------------------------------

TEST_F(MeleeWorld, AJumperLandsAlongTheLineOrNearTheCharacterAndOnItWithoutACompletePath) {
    struct Case {
        glm::vec3 start;
        // The expected landing point, or, when `scatter` is set, the distance range from the character.
        glm::vec3 landing;
        bool scatter;
    };
    // The character stands at the origin and a jump covers at most 5 units. From z 12 the point 5
    // units nearer is z 7, while from z 3 the character is within reach and randomOffset decides
    // how far from it the jumper lands.
    const Case cases[] = {
        {{0, 0, 12}, {0, 0, 7}, false}, // 12 away: 5 closer along the line
        {{0, 0, 3}, {}, true},          // 3 away: 1 to 5 from the character
        {{30, 0, 0}, {0, 0, 0}, false}, // the line's point lies off the floor: onto the character
    };
    for (const Case& test : cases) {
        JumperEnemy& jumper = Add<JumperEnemy>(test.start);
        jumper.maxJumpRange = 5;
        jumper.randomOffset = {1, 5};
        jumper.timeBetweenJumps = {0.1f, 0.1f};
        jumper.timeToReachDestination = 0.5f;
        jumper.hangTime = 0.1f;
        jumper.attackDamage = 9;
        levels->AddAndInitializeEnemy(jumper);
        // The cases share one character, so blows from an earlier jumper must not count for this
        // one.
        stomped->damageTaken.clear();
        RunFrames(20);
        ASSERT_TRUE(jumper.IsJumping());
        EXPECT_EQ(jumper.StateName(), "jumping");
        // The next jump waits, so that the landing can be looked at.
        jumper.timeBetweenJumps = {100, 100};
        RunFrames(30);
        ASSERT_GT(jumper.Position().y, 5) << "at the apex";
        // Taken in the air, above the spot where the jumper comes down. The height is of no use
        // here, and the checks below read just x and z through Horizontal.
        const glm::vec3 landing = jumper.Position();
        if (test.scatter) {
            EXPECT_GE(Horizontal(landing, {0, 0, 0}), 1 - 0.01f);
            EXPECT_LE(Horizontal(landing, {0, 0, 0}), 5 + 0.01f);
        } else {
            EXPECT_LT(Horizontal(landing, test.landing), 0.01f) << test.start.x << ", " << test.start.z;
        }
        RunFrames(30);
        EXPECT_FALSE(jumper.IsJumping());
        EXPECT_EQ(jumper.GetCurrentState(), EnemyState::idle);
        EXPECT_NEAR(jumper.Position().y, 0, 0.001f);
        // Worked out from the measured landing instead of being listed with the cases, because a
        // scattered landing may fall on either side of the stomp's reach. A hit must be a single
        // blow of 9, a miss an empty list.
        const bool onTheCharacter = Horizontal(landing, {0, 0, 0}) < 2 * jumper.attackRadius;
        EXPECT_EQ(stomped->damageTaken, onTheCharacter ? std::vector<int>{9} : std::vector<int>{});
        // Removes this jumper before the next case, so that it cannot stomp the shared character
        // later.
        jumper.Die(nullptr, false);
    }
}

TEST_F(MeleeWorld, AJumperIgnoresASecondKnockBackAndTakesOneAfterTheFirstEnds) {
    JumperEnemy& jumper = Add<JumperEnemy>({0, 0, 10});
    // The long wait keeps jumps out of the test, so that a change of position comes from the push
    // alone.
    jumper.timeBetweenJumps = {100, 100};
    levels->AddAndInitializeEnemy(jumper);
    const glm::vec3 start = jumper.Position();
    jumper.KnockBack({1, 0, 0});
    const glm::vec3 first = jumper.knockBackVelocity;
    // Comes while the first push is still running. Had it been taken, the velocity would differ
    // now and z would have moved by the end.
    jumper.KnockBack({0, 0, 5});
    EXPECT_EQ(jumper.knockBackVelocity, first);
    RunFrames(60);
    EXPECT_FALSE(jumper.knockedBack);
    EXPECT_GT(jumper.Position().x, start.x) << "pushed without navigation";
    EXPECT_NEAR(jumper.Position().z, start.z, 0.001f) << "and only by the first push";
    jumper.KnockBack({0, 0, 5});
    EXPECT_NE(jumper.knockBackVelocity, first);
}

TEST_F(MeleeWorld, AJumperThatFallsThroughTheFloorIsPutBackAndIdles) {
    JumperEnemy& jumper = Add<JumperEnemy>({0, 0, 10});
    jumper.timeBetweenJumps = {100, 100};
    levels->AddAndInitializeEnemy(jumper);
    // Puts the jumper in the middle of a jump and 2 units under the floor by hand, as if it had
    // missed its landing. One frame must restore the height, end the jump and set the idle state
    // together.
    jumper._isJumping = true;
    jumper.GetTransform().SetPosition({0, -2, 10});
    RunFrames(1);
    EXPECT_FLOAT_EQ(jumper.Position().y, JumperEnemy::fallResetHeight);
    EXPECT_FALSE(jumper.IsJumping());
    EXPECT_EQ(jumper.GetCurrentState(), EnemyState::idle);
}

// --- charger ----------------------------------------------------------------------------------------

TEST_F(MeleeWorld, AChargeGoesOnPastANonBlockingBodyAndAStunFollowsABlockingOne) {
    // Layer 12 is the enemies' own and is not among blockLayers, whereas layer 10 is. The obstacle
    // is otherwise the same in both rounds, so the layer alone decides between charging on and
    // being stunned.
    for (const int obstacleLayer : {12, 10}) {
        SceneObject& obstacle = world.scene.CreateObject("Obstacle");
        obstacle.SetLayer(obstacleLayer);
        // The box is 1 deep, so the face towards the charger lies at z 6.5. The limit of 7.1 used
        // below for the charger's centre therefore means that it has come up against that face.
        obstacle.GetTransform().SetPosition({0, 1, 6});
        obstacle.AddComponent<BoxCollider>().SetSize({4, 2, 1});

        EnemyCharging& charger = Add<EnemyCharging>({0, 0, 10});
        Rigidbody& body = charger.Object().AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        charger.Object().AddComponent<BoxCollider>().SetCentre({0, 1, 0});
        charger.body = Ref<Rigidbody>(body);
        charger.blockLayers = {LayerSelector{10}};
        // Equal ends fix each draw. Stun, wait and charge time add up to 1 + 0.1 + 0.1 = 1.2
        // seconds, or 72 frames, which leaves 8 of the 80 frames below to spare.
        charger.stunTime = {1, 1};
        charger.waitTime = {0.1f, 0.1f};
        charger.chargeTime = {0.1f, 0.1f};
        charger.chargeSpeed = 8;
        levels->AddAndInitializeEnemy(charger);

        RunFrames(80);
        ASSERT_EQ(charger.GetCurrentState(), EnemyState::attacking) << "stun, turn and wind-up are over";
        EXPECT_EQ(charger.StateName(), "charging");
        int framesToContact = 0;
        // Ends when the charge does, or after 60 frames if nothing stops it. At speed 8 the 3
        // units to the obstacle take about 23 frames, so a charge that is still on at the limit
        // has long since made contact.
        while (charger.GetCurrentState() == EnemyState::attacking && framesToContact < 60) {
            RunFrames(1);
            framesToContact += 1;
        }
        if (obstacleLayer == 12) {
            EXPECT_EQ(charger.GetCurrentState(), EnemyState::attacking) << "still charging after the contact";
            EXPECT_LT(charger.Position().z, 7.1f) << "it reached the body";
        } else {
            EXPECT_LT(charger.Position().z, 7.1f) << "stopped at the wall";
            int framesStunned = 0;
            while (charger.StateName() == "stunned" && framesStunned < 100) {
                // Checked on every stunned frame, so a body that slides or bounces back off the
                // wall during the stun fails here.
                EXPECT_LT(glm::length(body.Velocity()), 0.01f);
                RunFrames(1);
                framesStunned += 1;
            }
            EXPECT_NEAR(framesStunned, 60, 2) << "stunned for the stun's draw of 1 second";
        }
        charger.Die(nullptr, false);
        world.scene.Destroy(obstacle);
        // Lets the destroyed obstacle leave the scene before the next one is placed on the same
        // spot.
        RunFrames(1);
    }
}

// --- treasure carrier and dummy ---------------------------------------------------------------------

TEST_F(MeleeWorld, ATreasureCarrierSpillsOncePerDamageEventAndKeepsNoRemainder) {
    struct Case {
        float coinSpewPercentage;
        std::vector<int> hits;
        int spills;
    };
    // With 1000 health and 0.1 a spill falls due at every 100 damage. Hits of 50, 50, 50, 50 and
    // 100 spill after the second, fourth and fifth. A hit of 250 passes two thresholds but pays
    // once, and the 50 after it starts from nothing and pays nothing.
    const Case cases[] = {
        {0.1f, {50, 50, 50, 50, 100}, 3}, // every 100 of 1000
        {0.1f, {250, 50}, 1},             // one spill for 250, and the 150 beyond is not carried
        {0, {10, 10}, 0},                 // no spill authored: none, rather than one every hit
    };
    for (const Case& test : cases) {
        TreasureEnemy& carrier = Add<TreasureEnemy>({0, 0, 10}, 1000);
        carrier.coinSpewPercentage = test.coinSpewPercentage;
        carrier.baseCoinDrop = BigValue(20);
        levels->AddAndInitializeEnemy(carrier);
        // Read after the carrier is initialised and compared before it dies, so the difference
        // holds what the hits spilled and nothing from its arrival or death. Earlier cases have
        // already added to the same total.
        const double before = levels->expectedEndCurrency.ToFloat();
        for (const int damage : test.hits) {
            carrier.DoDamage(damage, nullptr, false);
        }
        EXPECT_EQ(levels->expectedEndCurrency.ToFloat() - before, 20.0 * test.spills);
        carrier.Die(nullptr, false);
    }
}

TEST(TreasureEnemy, ACoinSpillGrowsWithEveryLevelIncrement) {
    TreasureEnemy carrier;
    carrier.levelIncrement = 10;
    carrier.coinDropMultiplier = 0.5f;
    carrier.baseCoinDrop = BigValue(20);
    EXPECT_EQ(carrier.CoinSpillAt(25).ToFloat(), 40) << "20 x (0.5 x 2 + 1)";
    // Only whole increments count: level 9 of 10 gives none and leaves the base of 20, just as
    // level 25 above gives 2 and not 2.5.
    EXPECT_EQ(carrier.CoinSpillAt(9).ToFloat(), 20);
    // An increment of zero gives the base amount instead of dividing by it.
    carrier.levelIncrement = 0;
    EXPECT_EQ(carrier.CoinSpillAt(25).ToFloat(), 20);
}

TEST_F(MeleeWorld, ADummyShotDownIsSwitchedOffNotDestroyedAndSaysSoOnce) {
    EnemyDummy& dummy = Add<EnemyDummy>({0, 0, 10}, 10);
    dummy.useAIStates = false;
    levels->AddAndInitializeEnemy(dummy);
    int deaths = 0;
    int reported = 0;
    dummy.OnDeath.AddListener([&deaths] { deaths += 1; });
    levels->OnEnemyDied.AddListener([&reported](Enemy&) { reported += 1; });
    const Ref<EnemyDummy> kept(dummy);
    // Three shots of 6 against 10 health: the first leaves 4, the second kills and the health
    // stops at 0 instead of -2, and the third meets a dummy that is already down and must not
    // raise either event again.
    for (int shot = 0; shot < 3; ++shot) {
        dummy.Hit(dummy.Object(), Shot(6), dummy.Position());
    }
    RunFrames(2);
    // The reference would read as empty had the object been destroyed during the two frames. It
    // must still be there, merely inactive.
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->Object().ActiveSelf());
    EXPECT_EQ(kept->health, 0);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(reported, 1);
}

} // namespace
} // namespace floorbound
