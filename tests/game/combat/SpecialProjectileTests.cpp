/*
 * Tests the modifiers that act on a hit or release objects of their own, and those objects:
 * missiles, grenades and black holes. The fixture writes small templates for the enemies and the
 * special projectiles, and StartRoom places enemies on a floor and adds the tween system.
 * Modifiers are set to trigger on each decision, and their hooks are then called in the order a
 * shot would cause, OnCreate before OnHit. Grenades and black holes are instead created through
 * the weapon and started by hand, after which running time brings out their damage and removal.
 */
#include "engine/content/ComponentOperations.h"
#include "engine/tween/TweenSystem.h"
#include "tests/game/combat/WeaponWorld.h"

#include "game/combat/BlackHole.h"
#include "game/combat/DeathBombModifier.h"
#include "game/combat/Grenade.h"
#include "game/combat/HomingMissileModifier.h"
#include "game/combat/InstaKillModifier.h"
#include "game/enemies/TreasureEnemy.h"

#include <gtest/gtest.h>

#include <cmath>

namespace floorbound {
namespace {

// An ordinary enemy except that it reports itself as a boss, which is what the modifiers under
// test ask for.
class TestBoss : public Enemy {
public:
    bool isBoss() const override { return true; }
};

// The weapon's world with the special projectiles and enemies of three kinds: 100 health each, bodies
// on the enemy layer; a floor to land on.
class SpecialProjectiles : public testing::WeaponWorld {
protected:
    SpecialProjectiles() {
        // Registered under this name before the templates are written, because the boss template
        // refers to the component by it.
        types.RegisterComponent<TestBoss>("TestBoss");
        // The kind is used both as the object's name and as its component type, so the three
        // enemies differ in nothing but their enemy class. Their bodies are kinematic, so forces
        // do not push them out of place.
        const auto enemyOfKind = [](const std::string& kind, const std::string& extra) {
            return R"({"name": ")" + kind + R"(", "layer": 12, "components": [{"type": ")" + kind +
                   R"(", "health": 100)" + extra + R"(}, {"type": "BoxCollider", "centre": [0, 1, 0],
                   "size": [1, 2, 1]}, {"type": "Rigidbody", "isKinematic": true, "useGravity": false}]})";
        };
        WriteTemplate("test/sturdy", enemyOfKind("Enemy", ""));
        WriteTemplate("test/boss", enemyOfKind("TestBoss", ""));
        WriteTemplate("test/treasure", enemyOfKind("TreasureEnemy", ""));
        // Has a navigation agent, unlike the other enemies, so a test can see it being switched
        // off and on. The value "." points a reference at the object itself.
        WriteTemplate("test/walker", R"({"name": "Walker", "layer": 12, "components": [
            {"type": "Enemy", "health": 100, "useNavigation": true, "navigationAgent": ".", "body": "."},
            {"type": "NavMeshAgent", "speed": 3, "acceleration": 20},
            {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
            {"type": "BoxCollider", "centre": [0, 1, 0], "size": [1, 2, 1]}]})");
        WriteTemplate("test/missile", R"({"name": "Missile", "layer": 15, "components": [
            {"type": "HomingMissile", "body": "."}, {"type": "Rigidbody", "useGravity": false},
            {"type": "SphereCollider", "isTrigger": true, "radius": 0.2}]})");
        WriteTemplate("test/grenade", R"({"name": "Grenade", "layer": 15, "components": [
            {"type": "Grenade", "body": "."}, {"type": "Rigidbody", "mass": 1, "useGravity": false},
            {"type": "SphereCollider", "isTrigger": true, "radius": 0.2}]})");
        // The smallest and largest pull time are both 1, which fixes a duration that is otherwise
        // drawn from a range. The Disappear tween does not start by itself, and its completion
        // destroys the object, so the removal depends on the tween system added in StartRoom.
        WriteTemplate("test/black_hole", R"({"name": "Black hole", "components": [
            {"type": "BlackHole", "pullableLayers": [{"layer": 12}], "implosionLayers": [{"layer": 12}],
             "pullForceOverDistance": {"keys": [{"time": 0, "value": 1}]}, "pullTime": {"min": 1, "max": 1}},
            {"type": "TweenAnimation", "id": "Disappear", "animationType": "Scale", "to": [0, 0, 0],
             "duration": 0.2, "autoPlay": false, "onComplete": [{"object": ".", "operation": "Destroy"}]}]})");
    }

    static std::string At(const char* kind, float x, float z) {
        return R"({"template": "test/)" + std::string(kind) + R"(", "position": [)" + std::to_string(x) +
               ", 0, " + std::to_string(z) + "]}";
    }
    void StartRoom(const std::string& children) {
        world.scene.AddSystem<TweenSystem>();
        // The floor's upper side is at height 0 and reaches from -6 to 6 in x and from -2 to 22 in
        // z. Grenades need it to land on, and the test of a falling grenade aims beyond its edge.
        StartWeapon(children + R"(, {"name": "Ground", "position": [0, -0.5, 10], "components": [
            {"type": "BoxCollider", "size": [12, 1, 24]}]})");
        RunFrames(2);
    }
    Enemy* Found(float x, float z) const {
        Enemy* enemy = EnemyNear(x, z);
        EXPECT_TRUE(enemy) << "an enemy at " << x << ", " << z;
        return enemy;
    }
    // A chance-based modifier that triggers on every decision, stored in the weapon.
    template <class T> T& AlwaysTriggering(T& modifier) {
        modifier.type = ProcType::Shots;
        modifier.baseEveryShots = 0;
        // With both the base count and the growth at 0, the count stays 0 at any level, so a test
        // can raise the level and still have each decision trigger without a random draw.
        modifier.upgradeEveryShots = 0;
        weapon->AddModifier(modifier);
        return modifier;
    }
    static Projectile ShotOf(int damage, glm::vec3 start = glm::vec3(0, 1, 0)) {
        Projectile shot(start, glm::vec3(0, 0, 1));
        shot.damage = damage;
        shot.targetPosition = start + glm::vec3(0, 0, 10);
        return shot;
    }
    TemplateRef Template(const char* name) const { return TemplateRef(content.FindTemplate(name)); }
};

TEST_F(SpecialProjectiles, DeathBombGoesOffOnlyOnAPlainKillAndNeverOnABoss) {
    StartRoom(At("sturdy", 0, 10) + ", " + At("sturdy", 2, 10) + ", " + At("boss", -2, 10));
    Enemy* hit = Found(0, 10);
    Enemy* neighbour = Found(2, 10);
    Enemy* boss = Found(-2, 10);
    DeathBombModifier bomb;
    AlwaysTriggering(bomb);

    Projectile weak = ShotOf(99);
    // OnCreate gives the bomb the shot's damage, which OnHit then compares with the enemy's
    // health, so each new shot has to pass through it before the hit.
    bomb.OnCreate(weak);
    bomb.OnHit(*hit);
    EXPECT_EQ(neighbour->health, 100) << "99 does not kill without the critical roll";

    Projectile killing = ShotOf(100);
    bomb.OnCreate(killing);
    // With 50 health left, the damage of 100 would be plenty, so being a boss is the one reason
    // for the missing explosion.
    boss->health = 50;
    bomb.OnHit(*boss);
    EXPECT_EQ(neighbour->health, 100) << "a boss never blows up";

    bomb.OnHit(*hit);
    EXPECT_FALSE(neighbour->IsAlive()) << "the explosion does the shot's damage around the enemy";
    EXPECT_FALSE(hit->IsAlive()) << "the hit enemy's own body is in the explosion";
}

TEST_F(SpecialProjectiles, InstaKillSparesBossesAndTreasureCarriers) {
    StartRoom(At("sturdy", 0, 10) + ", " + At("boss", 2, 10) + ", " + At("treasure", -2, 10));
    InstaKillModifier instaKill;
    AlwaysTriggering(instaKill);
    // One loop for both exceptions: the boss at x 2 and the treasure carrier at x -2.
    for (Enemy* spared : {Found(2, 10), Found(-2, 10)}) {
        const int health = spared->health;
        instaKill.OnHit(*spared);
        EXPECT_EQ(spared->health, health) << spared->Object().Name();
    }
    Enemy* doomed = Found(0, 10);
    instaKill.OnHit(*doomed);
    EXPECT_EQ(doomed->health, 0);
    // The maximum health is taken away together with the current health.
    EXPECT_EQ(doomed->maxHealth, 0);
}

TEST_F(SpecialProjectiles, LevelThreeReleasesThreeMissilesHalfASecondApartFromTheShotsStart) {
    StartRoom(At("sturdy", 0, 15));
    HomingMissileModifier missiles;
    missiles.missleTemplate = Template("test/missile");
    AlwaysTriggering(missiles).SetLevel(3);

    // Starts away from the origin, so that the position check below proves the missile took the
    // shot's start.
    Projectile shot = ShotOf(12, glm::vec3(1, 1, 3));
    missiles.OnFire(shot, [](const Projectile&) {});
    ASSERT_EQ(weapon->LiveSpecialProjectiles().size(), 1u);
    const SceneObject& first = *weapon->LiveSpecialProjectiles()[0].object;
    EXPECT_EQ(first.GetTransform().Position(), glm::vec3(1, 1, 3));
    EXPECT_EQ(first.GetTransform().Parent(), &levelParent->GetTransform()) << "made in the level";
    std::vector<std::size_t> counts;
    // The pauses end at 0.45, 0.55, 0.95, 1.05 and 1.55 seconds, just before and after the
    // releases at 0.5 and 1. The last one would reveal a fourth missile.
    for (float seconds : {0.45f, 0.1f, 0.4f, 0.1f, 0.5f}) {
        RunSeconds(seconds);
        counts.push_back(weapon->LiveSpecialProjectiles().size());
    }
    EXPECT_EQ(counts, (std::vector<std::size_t>{1, 2, 2, 3, 3}));
    for (const auto& missile : weapon->LiveSpecialProjectiles()) {
        EXPECT_EQ(missile.kind, "missile");
        EXPECT_GT(missile.object->GetTransform().Position().y, 1) << "they rise";
    }
}

TEST_F(SpecialProjectiles, AGrenadeFollowsItsArcAndDamagesEveryEnemyAroundWhereItLands) {
    StartRoom(At("sturdy", 0, 10) + ", " + At("sturdy", 3, 10) + ", " + At("sturdy", 0, 17));
    SceneObject* thrown =
        weapon->CreateSpecialProjectile(Template("test/grenade"), "grenade", glm::vec3(0, 1, 4), levelParent);
    ASSERT_TRUE(thrown);
    Grenade& grenade = *thrown->GetComponent<Grenade>();
    // The flight from z 4 to z 10 takes one second. With gravity 20 and an upward speed of 9, the
    // height after half a second is 1 + 4.5 - 2.5 = 3, and after a full second it is 1 + 9 - 10 =
    // 0, the floor.
    grenade.Launch(glm::vec3(0, 0, 10), 12);
    EXPECT_FLOAT_EQ(grenade.gravity, 20);
    RunSeconds(0.5f);
    EXPECT_NEAR(thrown->GetTransform().Position().y, 3, 0.15f) << "at the top of the arc halfway";
    EXPECT_NEAR(thrown->GetTransform().Position().z, 7, 0.1f);
    // Brings the total to 1.1 seconds, just past the landing. The enemy 3 away from the landing
    // point loses 12 health like the one standing on it, while the one 7 away keeps its 100.
    RunSeconds(0.6f);
    EXPECT_TRUE(weapon->LiveSpecialProjectiles().empty()) << "gone after the explosion";
    EXPECT_EQ(Found(0, 10)->health, 88);
    EXPECT_EQ(Found(3, 10)->health, 88);
    EXPECT_EQ(Found(0, 17)->health, 100) << "beyond the radius";
}

TEST_F(SpecialProjectiles, AGrenadeWithoutAnArcDropsWithoutAnUndefinedForce) {
    StartRoom(At("sturdy", 0, 15));
    SceneObject* thrown =
        weapon->CreateSpecialProjectile(Template("test/grenade"), "grenade", glm::vec3(0, 1, 4), levelParent);
    Grenade& grenade = *thrown->GetComponent<Grenade>();
    // The target lies straight below the start, so the horizontal distance is 0 and no arc can be
    // worked out. Gravity then stays 0, and the position must remain a real number.
    grenade.Launch(glm::vec3(0, 0, 4), 12);
    EXPECT_EQ(grenade.gravity, 0);
    RunSeconds(0.1f);
    const glm::vec3 at = thrown->GetTransform().Position();
    EXPECT_FALSE(std::isnan(at.y));
    EXPECT_LT(at.y, 1) << "it falls";
}

TEST_F(SpecialProjectiles, AGrenadeThatFallsOutOfTheRoomIsRemovedWithoutABlast) {
    StartRoom(At("sturdy", 0, 15));
    Enemy* sturdy = Found(0, 15);
    const int health = sturdy->health;
    SceneObject* thrown = weapon->CreateSpecialProjectile(Template("test/grenade"), "grenade",
                                                          glm::vec3(50, 0, 15), levelParent);
    // A Ref becomes empty when its object is destroyed, so it can still be asked after the grenade
    // is gone, which a plain pointer could not.
    const Ref<SceneObject> grenadeObject(thrown);
    // Aimed past the floor's edge and far below it: nothing is there to set it off.
    thrown->GetComponent<Grenade>()->Launch(glm::vec3(56, -40, 15), 12);
    RunSeconds(3);
    EXPECT_FALSE(grenadeObject) << "removed once below the floor guard";
    EXPECT_EQ(sturdy->health, health) << "without a blast";
}

TEST_F(SpecialProjectiles, ABlackHoleHoldsDamagesAndReleasesItsCatchWhichWalksAgain) {
    StartRoom(At("walker", 2, 10));
    Enemy* walker = Found(2, 10);
    SceneObject* opened = weapon->CreateSpecialProjectile(Template("test/black_hole"), "blackHole",
                                                          glm::vec3(0, 0, 10), levelParent);
    ASSERT_TRUE(opened);
    const Ref<SceneObject> blackHoleObject(opened);
    BlackHole& blackHole = *opened->GetComponent<BlackHole>();
    blackHole.OpenBlackHole(20);
    // Well within the pull of one second, while the walker is still held and its own navigation is
    // off.
    RunSeconds(0.3f);
    EXPECT_FALSE(walker->navigationAgent->Enabled()) << "caught";
    // Brings the total to 1.1 seconds, just after the pull has ended and the catch was let go.
    RunSeconds(0.8f);
    EXPECT_FALSE(blackHole.pulling);
    // One second at 60 frames: the time left lands on 0.50 and on 0.00.
    EXPECT_EQ(blackHole.ticks, 2);
    EXPECT_EQ(walker->health, 80) << "10 a tick";
    EXPECT_LT(glm::length(walker->Position() - glm::vec3(0, 0, 10)), 1.5f) << "pulled in";
    ASSERT_TRUE(walker->navigationAgent->Enabled()) << "released";

    const glm::vec3 left = walker->Position();
    // Switching the agent on is not enough proof, so the walker gets a goal 4 ahead and must
    // really cover part of the way.
    walker->navigationAgent->SetDestination(left + glm::vec3(0, 0, 4));
    RunSeconds(1);
    EXPECT_GT(walker->Position().z, left.z + 1) << "walks again from where it was left";
    EXPECT_FALSE(blackHoleObject) << "removed at the end of its disappear tween";
}

TEST_F(SpecialProjectiles, EveryModifierKindCanBeAddedByItsDebugOperation) {
    StartWeapon();
    for (const char* name :
         {"AddDamageModifier", "AddKnockbackModifier", "AddDeathBombModifier", "AddInstaKillModifier",
          "AddBlackHoleModifier", "AddHomingMissileModifier", "AddGrenadeLobModifier"}) {
        // The operation is looked up by name on the weapon's object, so a renamed or unregistered
        // operation fails here with its name.
        BoundOperation operation = FindOperation(weapon->Object(), name);
        ASSERT_TRUE(operation) << name;
        operation();
    }
    // The grenade modifier was already added by the loop, so adding it again raises its level to 2
    // instead of making an eighth entry. The unknown name is refused and leaves the list
    // unchanged.
    EXPECT_TRUE(weapon->AddModifierById("GrenadeLobModifier"));
    EXPECT_FALSE(weapon->AddModifierById("NoSuchModifier"));
    const auto levels = weapon->ModifierLevels();
    ASSERT_EQ(levels.size(), 7u);
    EXPECT_EQ(levels.back(), (std::pair<std::string, int>{"GrenadeLobModifier", 2}));
}

} // namespace
} // namespace floorbound
