/*
 * Runs two kinds of boss through a simulated level and checks their splitting, attack timing,
 * damage and health bar. The fixture writes its templates and room before Start(), wires the bar,
 * settings and struck character into the level, then starts the game and waits out the start-up
 * delay. Splitters come from templates and take their stages from the shared enemySettings; titans
 * are assembled in code by AddTitan. Tests advance time with RunFrames and read the results from
 * the bosses, the bar, the character's list of blows and the recorded room clears.
 */
#include "tests/game/enemies/StruckCharacter.h"
#include "tests/game/levels/LevelWorld.h"

#include "engine/core/DevLog.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenRegistration.h"
#include "game/enemies/BossHealthBar.h"
#include "game/enemies/EnemyGrenade.h"
#include "game/enemies/EnemySettings.h"
#include "game/enemies/Indicator.h"
#include "game/enemies/SplitterBoss.h"
#include "game/enemies/TitanBoss.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace floorbound {
namespace {

using testing::StruckCharacter;

// A level with tweens, a grenade surface under the room, a character on the character layer and a boss
// bar listening to the level's enemy damage; the bosses are made in code or from small templates.
class BossWorld : public testing::LevelWorld {
protected:
    BossWorld() {
        WriteTemplate("test/enemy_grenade", R"({"name": "Grenade", "layer": 9, "components": [
            {"type": "EnemyGrenade", "body": ".", "timeToTarget": 0.5, "maxThrowHeigth": 2},
            {"type": "Rigidbody", "mass": 1, "useGravity": false},
            {"type": "SphereCollider", "isTrigger": true, "radius": 0.2}]})");
        WriteTemplate("test/marker",
                      R"({"name": "Marker", "components": [{"type": "Indicator", "landingSprite": "Disc"}],
            "children": [{"name": "Disc", "components": [{"type": "MeshRenderer", "mesh": "disc"}]}]})");
        // The three stages are alike except for their template name; their health and speed come
        // from the iterations a test adds to the settings. initialSplitterBoss is false here, so a
        // test must set it on the one body it places as the boss.
        for (const char* stage : {"test/splitter_0", "test/splitter_1", "test/splitter_2"}) {
            WriteTemplate(stage, R"({"name": "Splitter", "layer": 14, "components": [
                {"type": "SplitterBoss", "initialSplitterBoss": false, "body": "."},
                {"type": "Rigidbody", "mass": 1, "useGravity": false,
                 "constraints": {"freezePositionY": true}},
                {"type": "SphereCollider", "centre": [0, 0.5, 0], "radius": 0.5}]})");
        }
        // The box is 1 high and centred at y -0.5, which puts its top at y 0. It reaches from -20
        // to 20 in x and from -10 to 30 in z, so the positions used in the tests lie above it.
        WriteRoom("test/room", R"({"name": "Ground", "layer": 17, "position": [0, -0.5, 10],
            "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]})");
        Start();
        AddTweenSystem(world.scene);
        worldData.levelTemplates = Rooms({"test/room"});
        // The level refers to the fixture's own settings object, so stages that a test adds later
        // are still seen.
        levels->enemySurroundings.settings = SettingsRef<EnemySettings>(&enemySettings);

        bar = &world.scene.CreateObject("Boss bar").AddComponent<BossHealthBar>();
        bar->levelController = InterfaceRef<EnemyLevel>(*levels);
        bar->Initialize(world.controller);
        levels->enemySurroundings.bossHealthBar = Ref<BossHealthBar>(bar);

        struck = &testing::AddStruckCharacter(world.scene);
        levels->character = Ref<LevelCharacter>(struck);
        gameloop->StartGame();
        RunFrames(40); // the start-up delay
        // Drops the clears recorded during start-up, so a test can compare the list with just
        // those its own kills cause.
        clears.clear();
    }

    // A titan that never walks, with a curve from 1 at no health to 4 at full health and every
    // marker, standing at `position`.
    TitanBoss& AddTitan(TitanBossAttack attack, glm::vec3 position = {0, 0, 8}) {
        SceneObject& object = world.scene.CreateObject("Titan");
        object.SetLayer(14);
        object.GetTransform().SetParent(&levelParent->GetTransform(), false);
        object.GetTransform().SetPosition(position);
        TitanBoss& titan = object.AddComponent<TitanBoss>();
        // The curve runs over the share of health left. At half health it gives 1 + 0.5 x 3 = 2.5
        // seconds between attacks.
        titan.timeBetweenAttacksGraph = Curve::Linear(0, 1, 1, 4);
        titan.testing = true;
        // Together with the testing flag this fixes the choice of attack. A forced stomp still
        // turns into a jump when the character is out of reach.
        titan.forceAttackState = attack;
        titan.stompRadius = 5;
        // Stomp, landing and throw do 20, 30 and 7 damage, so the number in a blow tells which
        // attack caused it.
        titan.stompDamage = 20;
        titan.jumpLandDamage = 30;
        titan.jumpLandingAOE = 2;
        titan.jumpTime = 1;
        titan.throwableDamage = 7;
        titan.throwableArea = 2;
        SceneObject& hand = world.scene.CreateObject("Hand");
        hand.GetTransform().SetParent(&object.GetTransform(), false);
        hand.GetTransform().SetLocalPosition({0, 3, 0});
        titan.throwableSpawnPos = Ref<SceneObject>(hand);
        titan.throwableTemplateList = {TemplateRef(content.FindTemplate("test/enemy_grenade"))};
        for (TemplateRef* marker : {&titan.jumpAreaIndicatorTemplate, &titan.stompAreaIndicatorTemplate,
                                    &titan.throwAreaIndicatorTemplate}) {
            *marker = TemplateRef(content.FindTemplate("test/marker"));
        }
        // Comes last, when the titan's fields, hand and marker templates are in place. Tests then
        // set _nextAttackTime to 0 to make an attack due on the next frame.
        levels->AddAndInitializeEnemy(titan);
        return titan;
    }
    SceneObject& Bound(glm::vec3 position) {
        SceneObject& bound = world.scene.CreateObject("Bound");
        bound.GetTransform().SetPosition(position);
        return bound;
    }
    void MoveCharacter(glm::vec3 position) { struck->GetTransform().SetPosition(position); }

    std::vector<SplitterBoss*> LivingSplitters() const {
        std::vector<SplitterBoss*> living;
        for (const Ref<Enemy>& enemy : levels->activeEnemies) {
            // The cast drops empty references and ordinary enemies, and IsAlive drops bodies that
            // are dead but still listed. The pointers own nothing, so fetch the list again after a
            // kill or a frame.
            if (auto* splitter = dynamic_cast<SplitterBoss*>(enemy.Get()); splitter && splitter->IsAlive()) {
                living.push_back(splitter);
            }
        }
        return living;
    }

    EnemySettings enemySettings;
    BossHealthBar* bar = nullptr;
    StruckCharacter* struck = nullptr;
};

TEST_F(BossWorld, ASplitterCountsEveryStageIntoTheBarAndKillingEveryBodyDrainsItToExactlyZero) {
    // The order of this list is the order of the stages. Each body splits into two of the next
    // stage, so the bar must start at 100 + 2 x 40 + 4 x 10 = 220.
    for (const auto& [stage, health] :
         {std::pair{"test/splitter_0", 100}, {"test/splitter_1", 40}, {"test/splitter_2", 10}}) {
        SplitterBossIteration iteration;
        iteration.objectTemplate = TemplateRef(content.FindTemplate(stage));
        iteration.health = health;
        iteration.moveSpeed = 2;
        enemySettings.splitterBossSettings.iterations.push_back(iteration);
    }
    SceneObject* placed = content.Instantiate(world.scene, *content.FindTemplate("test/splitter_0"),
                                              {0, 0, 10}, glm::quat(1, 0, 0, 0), levelParent);
    auto* boss = placed->GetComponent<SplitterBoss>();
    // Set before the boss is handed to the level, because the template says false and the bar's
    // total is worked out in that call.
    boss->initialSplitterBoss = true;
    // The log must be on for the health line to reach stderr, which is captured around the
    // initialising call alone.
    DevLog::SetEnabled(true);
    ::testing::internal::CaptureStderr();
    levels->AddAndInitializeEnemy(*boss);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("bossHealth:220"), std::string::npos) << log;
    EXPECT_EQ(bar->maxHealth, 220);
    EXPECT_TRUE(bar->IsShown());

    // Overkill on every blow: only the health each body had counts.
    boss->DoDamage(500, nullptr, false);
    // No frame has run since the blow, so the two new bodies must be made within DoDamage itself.
    std::vector<SplitterBoss*> born = LivingSplitters();
    ASSERT_EQ(born.size(), 2u);
    const glm::vec3 first = born[0]->body->Velocity();
    const glm::vec3 second = born[1]->body->Velocity();
    for (const glm::vec3 velocity : {first, second}) {
        EXPECT_FLOAT_EQ(std::abs(velocity.x), 2);
        EXPECT_FLOAT_EQ(std::abs(velocity.z), 2) << "a diagonal at the stage's speed per axis";
    }
    // For example (2, 0, 2) and (2, 0, -2): their dot product is 4 - 4 = 0.
    EXPECT_FLOAT_EQ(glm::dot(first, second), 0) << "perpendicular diagonals";
    EXPECT_EQ(born[0]->currentIteration, 1);
    EXPECT_EQ(born[0]->health, 40);
    EXPECT_FALSE(placed->ActiveSelf()) << "switched off, not destroyed";

    int blows = 0;
    // The list is read anew on each pass because a kill can add two bodies. The limit of 20 ends
    // the loop if bodies keep coming.
    while (!LivingSplitters().empty() && blows < 20) {
        LivingSplitters().front()->DoDamage(500, nullptr, false);
        RunFrames(1);
        ++blows;
    }
    EXPECT_EQ(blows, 6) << "two bodies of stage 1, four of stage 2";
    // Seven blows of 500 make 3500, yet the bar loses just the 220 health the bodies had: 100,
    // then 80, then 40.
    EXPECT_EQ(bar->currentHealth, 0);
    EXPECT_EQ(bar->healthSlider ? bar->healthSlider->fillAmount : 0.0f, 0.0f);
    EXPECT_EQ(clears, std::vector<bool>{true}) << "the room clears once, at the last body";
}

TEST_F(BossWorld, ASplitterStageOfAnotherKindMakesOrdinaryEnemiesWithTheStageTuning) {
    SplitterBossIteration first;
    first.objectTemplate = TemplateRef(content.FindTemplate("test/splitter_0"));
    first.health = 30;
    SplitterBossIteration ordinary;
    ordinary.objectTemplate = TemplateRef(content.FindTemplate("test/enemy"));
    ordinary.health = 25;
    ordinary.moveSpeed = 6;
    ordinary.damage = 9;
    enemySettings.splitterBossSettings.iterations = {first, ordinary};
    SceneObject* placed = content.Instantiate(world.scene, *content.FindTemplate("test/splitter_0"),
                                              {0, 0, 10}, glm::quat(1, 0, 0, 0), levelParent);
    auto* boss = placed->GetComponent<SplitterBoss>();
    boss->initialSplitterBoss = true;
    levels->AddAndInitializeEnemy(*boss);
    // One boss of 30 and two ordinary enemies of 25 make 80, so the total also counts stages that
    // are not splitters.
    EXPECT_EQ(bar->maxHealth, 30 + 2 * 25);

    boss->DoDamage(30, nullptr, false);
    // A size of 2 also shows that the dead boss has left the list.
    ASSERT_EQ(levels->activeEnemies.size(), 2u);
    for (const Ref<Enemy>& enemy : levels->activeEnemies) {
        EXPECT_EQ(dynamic_cast<SplitterBoss*>(enemy.Get()), nullptr);
        EXPECT_EQ(enemy->health, 25);
        EXPECT_EQ(enemy->collisionDamage, 9);
        EXPECT_FLOAT_EQ(enemy->moveSpeed, 6);
    }
}

TEST_F(BossWorld, ATitanStompsACharacterInReachAndJumpsAtOneOutOfIt) {
    struct Case {
        float distance;
        bool jumps;
    };
    // The titan stands at z 8 with a stomp radius of 5. A character 3 away is inside it and one 10
    // away is outside.
    for (const Case test : {Case{3, false}, Case{10, true}}) {
        MoveCharacter({0, 0, 8 + test.distance});
        // Both cases share the one character, so blows from the case before must be forgotten.
        struck->blows.clear();
        TitanBoss& titan = AddTitan(TitanBossAttack::FOOT_STOMP);
        titan._nextAttackTime = 0;
        RunFrames(1);
        EXPECT_EQ(titan.IsJumping(), test.jumps) << test.distance;
        if (test.jumps) {
            EXPECT_EQ(titan._currentState, TitanState::ATTACKING);
            EXPECT_TRUE(struck->blows.empty()) << "no stomp from out of reach";
        } else {
            EXPECT_EQ(struck->Damages(), std::vector<int>{20});
            // The stomp lands and ends within the single frame, while a jump keeps the titan in
            // ATTACKING.
            EXPECT_EQ(titan._currentState, TitanState::CHASING);
        }
        // The old titan must be gone before the next case, or it could attack the character too.
        world.scene.Destroy(titan.Object());
        RunFrames(1);
    }
}

TEST_F(BossWorld, ATitanAtHalfHealthWaitsTheCurveFromTheEndOfEachJump) {
    MoveCharacter({0, 0, 18});
    TitanBoss& titan = AddTitan(TitanBossAttack::JUMP);
    titan.health = titan.maxHealth / 2;
    titan._nextAttackTime = 0;
    std::vector<float> launches;
    bool wasJumping = false;
    // 540 frames are nine seconds at 60 a second. With 3.5 seconds between them, launches fall
    // near 0, 3.5 and 7, which gives the three needed below.
    for (int frame = 0; frame < 60 * 9; ++frame) {
        RunFrames(1);
        // Records only the frame where jumping turns from false to true, so a jump counts once
        // however long it lasts.
        if (titan.IsJumping() && !wasJumping) {
            launches.push_back(static_cast<float>(frame) * frameTime);
        }
        wasJumping = titan.IsJumping();
    }
    ASSERT_GE(launches.size(), 3u);
    // A second in the air, then the curve's 2.5 seconds at half health.
    EXPECT_NEAR(launches[1] - launches[0], 3.5f, 0.05f);
    EXPECT_NEAR(launches[2] - launches[1], 3.5f, 0.05f);
    // A jump still in the air when the loop ends has a launch but no landing yet, so it is taken
    // off.
    EXPECT_EQ(struck->blows.size(), launches.size() - (titan.IsJumping() ? 1 : 0))
        << "every landing on the character hurts it";
}

TEST_F(BossWorld, ATitanJumpingAtACharacterBeyondTheSafeBoundsLandsOnTheBound) {
    MoveCharacter({10, 0, 25});
    TitanBoss& titan = AddTitan(TitanBossAttack::JUMP);
    // The lower bound holds the larger coordinates here and the upper one the smaller. The
    // character's x of 10 is brought back to 3 and its z of 25 to 12.
    titan.lowerSafeBound = Ref<SceneObject>(Bound({3, 0, 12}));
    titan.upperSafeBound = Ref<SceneObject>(Bound({-3, 0, 2}));
    titan._nextAttackTime = 0;
    RunFrames(1);
    ASSERT_TRUE(titan.IsJumping());
    EXPECT_TRUE(titan._jumpIndicator->IsActive()) << "the landing is marked";
    // 70 frames outlast the one-second jump, so the titan has landed and its marker must be off.
    RunFrames(70);
    EXPECT_FALSE(titan.IsJumping());
    EXPECT_FLOAT_EQ(titan.Position().x, 3);
    EXPECT_FLOAT_EQ(titan.Position().z, 12);
    EXPECT_FALSE(titan._jumpIndicator->IsActive());
}

TEST_F(BossWorld, ATitanForcedToThrowOnlyThrowsAtACharacterInStompReach) {
    // At 3 from the titan the character is well inside the stomp radius of 5, so a stomp would be
    // possible if the forced attack did not rule it out.
    MoveCharacter({0, 0, 11});
    TitanBoss& titan = AddTitan(TitanBossAttack::OBJECT_THROW);
    titan._nextAttackTime = 0;
    bool everJumped = false;
    // At full health the curve gives 4 seconds, so ten seconds leave room for three throws.
    for (int frame = 0; frame < 60 * 10; ++frame) {
        RunFrames(1);
        everJumped = everJumped || titan.IsJumping();
    }
    EXPECT_FALSE(everJumped);
    ASSERT_GE(struck->blows.size(), 3u) << "a throw every four seconds or so, each landing on the character";
    for (const int damage : struck->Damages()) {
        EXPECT_EQ(damage, 7) << "only thrown objects, never a stomp";
    }
}

TEST_F(BossWorld, ATitanKilledWhileHoldingAnObjectRemovesItAndItsMarkers) {
    MoveCharacter({0, 0, 14});
    TitanBoss& titan = AddTitan(TitanBossAttack::OBJECT_THROW);
    // Called directly so that the titan is caught with the object in its hand, before any throw.
    titan.SpawnThrowable();
    const Ref<EnemyGrenade> held = titan._throwableObject;
    ASSERT_TRUE(held);
    EXPECT_TRUE(titan._throwIndicator->IsActive());
    // Copied before the kill, so that the check below need not go through the titan once it is
    // dead.
    const Ref<Indicator> marker = titan._throwIndicator;
    titan.DoDamage(titan.health, nullptr, false);
    RunFrames(2);
    EXPECT_FALSE(held);
    // Passes whether the marker was destroyed or just switched off; the reference is tested first,
    // so a destroyed marker is not read.
    EXPECT_FALSE(marker && marker->IsActive());
    EXPECT_EQ(bar->currentHealth, 0);
}

} // namespace
} // namespace floorbound
