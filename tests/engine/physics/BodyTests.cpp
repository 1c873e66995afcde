/*
 * Checks how rigid bodies move, collide, sleep and group their colliders. The tests build small
 * scenes, set velocities or forces, advance by a number of 0.02 s steps and compare the outcome,
 * so expected values follow from the step count. Contacts are followed through ContactRecorder
 * components, which append lines such as "shot.OnCollisionEnter(Player)" to a journal owned by the
 * test. Some values are read straight after a setter, to pin down what must change without a step.
 */
#include "PhysicsTestScene.h"
#include "engine/core/EngineLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

namespace floorbound {
namespace {

using testing::ContactRecorder;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::IsNear;
using testing::PhysicsScene;

constexpr int projectileLayer = 8;
constexpr int playerLayer = 11;
constexpr int wallLayer = 10;

// The direction needs a positive x to reach the wall and a zero y, because the expected reflection
// has no vertical part. Its length does not matter, as the test normalizes it.
struct BounceCase {
    const char* name;
    glm::vec3 direction;
};

class ProjectileBounce : public ::testing::TestWithParam<BounceCase> {};

// The centre covers 4.25 units in x before touching: the wall face at 4.5 less the radius. Along
// (1, 0, -2) the x speed is about 10.7, so Grazing touches after about 0.4 s at z = -8.5. The wall
// reaches to z = -10 and the run lasts 0.5 s, so a slower ball, a shorter wall or fewer steps
// would lose the bounce.
TEST_P(ProjectileBounce, ReflectsOffAWallAndKeepsItsSpeed) {
    PhysicsScene physics;
    // Minimum on the 0 and maximum on the 1 let the ball's values win: the wall's material can
    // neither add friction nor take away bounce.
    const PhysicsMaterial bouncy{0, 1, PhysicsMaterialCombine::minimum, PhysicsMaterialCombine::maximum};
    physics.Wall("Wall", {5, 0.5f, 0}, {1, 3, 20}, wallLayer);
    SceneObject& projectile = physics.Ball("Projectile", {0, 0.5f, 0}, 0.25f, projectileLayer);
    projectile.GetComponent<SphereCollider>()->SetMaterial(&bouncy);
    std::vector<std::string> journal;
    projectile.AddComponent<ContactRecorder>(journal, "projectile");
    auto& body = *projectile.GetComponent<Rigidbody>();
    const glm::vec3 velocity = glm::normalize(GetParam().direction) * 24.0f;
    body.SetVelocity(velocity);

    physics.Steps(25); // 0.5 s: 4.25 units to the wall face and back out
    EXPECT_THAT(journal, ElementsAre("projectile.OnCollisionEnter(Wall)")) << "one contact, no stay";
    // Speed is kept exactly; the direction to within the precision of Bullet's contact normals.
    EXPECT_NEAR(glm::length(body.Velocity()), 24, 0.005f);
    EXPECT_THAT(glm::normalize(body.Velocity()),
                IsNear(glm::normalize(glm::vec3(-velocity.x, 0, velocity.z)), 1e-3f));
    EXPECT_LT(projectile.GetTransform().Position().x, 4.25f);
    EXPECT_NEAR(projectile.GetTransform().Position().y, 0.5f, 0.005f);
    // The normal points from the wall towards the ball, against its approach.
    const ContactPoint& contact = body.GetComponent<ContactRecorder>()->lastCollision.Contacts()[0];
    EXPECT_THAT(contact.normal, IsNear(glm::vec3(-1, 0, 0), 1e-3f));
    EXPECT_NEAR(contact.point.x, 4.5f, 1e-3f) << "the point lies on the wall";
}

INSTANTIATE_TEST_SUITE_P(Angles, ProjectileBounce,
                         ::testing::Values(BounceCase{"HeadOn", {1, 0, 0}},
                                           BounceCase{"Slanting", {1, 0, 0.6f}},
                                           BounceCase{"Grazing", {1, 0, -2}}),
                         [](const auto& parameter) { return std::string(parameter.param.name); });

// Both balls cover 10 × 0.8 = 8 units, swapping sides through the origin, where the pickup sits.
// Reaching exactly 6 and -6 shows that no contact slowed them, and the empty journal shows that
// triggers obey the layer matrix too.
TEST(LayerMatrix, BodiesOnLayersThatIgnoreEachOtherPassThroughWithoutReports) {
    PhysicsSettings settings;
    settings.layers.IgnoreCollision(projectileLayer, playerLayer);
    PhysicsScene physics(settings);
    std::vector<std::string> journal;
    SceneObject& shot = physics.Ball("Shot", {-2, 0, 0}, 0.5f, projectileLayer);
    SceneObject& player = physics.Ball("Player", {2, 0, 0}, 0.5f, playerLayer);
    SceneObject& trigger = physics.Object("Pickup", {0, 0, 0}, playerLayer);
    trigger.AddComponent<SphereCollider>().SetTrigger(true);
    shot.AddComponent<ContactRecorder>(journal, "shot");
    shot.GetComponent<Rigidbody>()->SetVelocity({10, 0, 0});
    player.GetComponent<Rigidbody>()->SetVelocity({-10, 0, 0});

    physics.Steps(40);
    EXPECT_NEAR(shot.GetTransform().Position().x, 6, 1e-3f);
    EXPECT_NEAR(player.GetTransform().Position().x, -6, 1e-3f);
    EXPECT_THAT(journal, IsEmpty()) << "neither the player nor the trigger on its layer is touched";

    // A layer changed at run time counts from the next step on.
    player.SetLayer(wallLayer);
    // Sent back from 6 and -6, the surfaces are 11 units apart and close at 20 units per second,
    // so they meet after 0.55 s of the 0.8 s run.
    shot.GetComponent<Rigidbody>()->SetVelocity({-10, 0, 0});
    player.GetComponent<Rigidbody>()->SetVelocity({10, 0, 0});
    physics.Steps(40);
    EXPECT_THAT(journal, Contains("shot.OnCollisionEnter(Player)"));
    EXPECT_GT(shot.GetTransform().Position().x, player.GetTransform().Position().x) << "they did not pass";
}

// The floor's top is at y = 0. If the low part collided, the body would stop at y = 1.5, since
// that part hangs a unit below it with a radius of 0.5. The high part is centred on the body and
// stops it at 0.5.
TEST(LayerMatrix, EachPartOfABodyCollidesOnItsOwnLayer) {
    PhysicsSettings settings;
    settings.gravity = {0, -10, 0};
    settings.layers.IgnoreCollision(projectileLayer, wallLayer);
    PhysicsScene physics(settings);
    std::vector<std::string> journal;
    physics.Wall("Floor", {0, -0.5f, 0}, {10, 1, 10}, wallLayer);
    SceneObject& body = physics.Object("Body", {0, 3, 0});
    body.AddComponent<Rigidbody>();
    body.AddComponent<ContactRecorder>(journal, "body");
    // The lower part passes through the floor; the upper one, a unit higher, lands on it.
    physics.Object("Low", {0, 2, 0}, projectileLayer, &body).AddComponent<SphereCollider>();
    physics.Object("High", {0, 3, 0}, 0, &body).AddComponent<SphereCollider>();

    physics.Steps(100);
    EXPECT_NEAR(body.GetTransform().Position().y, 0.5f, 0.02f) << "resting on the upper part";
    ASSERT_FALSE(journal.empty());
    // The event reaches the recorder on the body's object although the collider that touched sits
    // on a child; thisCollider tells which child it was.
    EXPECT_EQ(journal.front(), "body.OnCollisionEnter(Floor)");
    EXPECT_EQ(body.GetComponent<ContactRecorder>()->lastCollision.thisCollider,
              physics.scene.Find("Body/High")->GetComponent<SphereCollider>());
}

// Velocities are read without a step, so the change must show at once. Distance counts to the
// body's centre, not its surface: at 2 units the result is 10 × (1 − 2 / 4) = 5. At 5 units the
// formula would give -2.5, a pull, so bodies beyond the radius have to be left out.
TEST(Explosion, PushesBodiesAwayFromItsCentreFallingOffWithDistance) {
    PhysicsScene physics;
    struct Placed {
        glm::vec3 position;
        glm::vec3 expectedVelocity;
    };
    // Strength 10, radius 4, as a change of velocity: 10 × (1 − d / 4) away from the centre.
    const std::vector<Placed> placed{{{1, 0, 0}, {7.5f, 0, 0}},
                                     {{0, 0, -2}, {0, 0, -5}},
                                     {{0, 3, 0}, {0, 2.5f, 0}},
                                     {{5, 0, 0}, {0, 0, 0}}};
    std::vector<Rigidbody*> bodies;
    for (const Placed& entry : placed) {
        bodies.push_back(physics.Ball("Body", entry.position, 0.25f).GetComponent<Rigidbody>());
    }
    for (Rigidbody* body : bodies) {
        body->AddExplosionForce(10, {0, 0, 0}, 4, 0, ForceMode::velocityChange);
    }
    for (std::size_t index = 0; index < placed.size(); ++index) {
        EXPECT_THAT(bodies[index]->Velocity(), IsNear(placed[index].expectedVelocity, 1e-4f)) << index;
    }

    // An impulse divides by the mass; the upward modifier lowers the apparent centre.
    Rigidbody& heavy = *physics.Ball("Heavy", {2, 0, 10}, 0.25f).GetComponent<Rigidbody>();
    heavy.SetMass(4);
    // The fall-off uses the real centre, 2 units away: 16 × (1 − 2 / 4) = 8, divided by the mass
    // of 4 gives a speed of 2. Lowering the centre by 2 changes just the direction; a fall-off
    // measured from there would give about 1.17.
    heavy.AddExplosionForce(16, {0, 0, 10}, 4, 2, ForceMode::impulse);
    EXPECT_THAT(heavy.Velocity(), IsNear(glm::normalize(glm::vec3(2, 2, 0)) * 2.0f, 1e-4f));
}

// The speeds expected after one step are 10 / 2 × 0.02 = 0.1 for force, 10 × 0.02 = 0.2 for
// acceleration, 10 / 2 = 5 for impulse and the full 10 for velocityChange.
struct ForceModeCase {
    const char* name;
    ForceMode mode;
    float expectedSpeed;
};

class ForceModes : public ::testing::TestWithParam<ForceModeCase> {};

TEST_P(ForceModes, ChangeVelocityAsTheirUnitsSay) {
    PhysicsScene physics;
    Rigidbody& body = *physics.Ball("Body", {0, 0, 0}, 0.5f).GetComponent<Rigidbody>();
    body.SetMass(2);
    body.SetAngularDrag(0);
    body.AddForce({10, 0, 0}, GetParam().mode);
    body.AddTorque({0, 0.5f, 0}, GetParam().mode);
    physics.Steps(1);
    EXPECT_NEAR(body.Velocity().x, GetParam().expectedSpeed, 1e-4f);
    // Only the sign of the spin is checked, since in some modes its size also depends on the
    // ball's moment of inertia.
    EXPECT_GT(body.AngularVelocity().y, 0);
    physics.Steps(1);
    EXPECT_NEAR(body.Velocity().x, GetParam().expectedSpeed, 1e-4f) << "forces last one step";
}

// Mass 2, step 0.02 s, a vector of 10.
INSTANTIATE_TEST_SUITE_P(Table, ForceModes,
                         ::testing::Values(ForceModeCase{"Force", ForceMode::force, 0.1f},
                                           ForceModeCase{"Acceleration", ForceMode::acceleration, 0.2f},
                                           ForceModeCase{"Impulse", ForceMode::impulse, 5},
                                           ForceModeCase{"VelocityChange", ForceMode::velocityChange, 10}),
                         [](const auto& parameter) { return std::string(parameter.param.name); });

// One bad component must refuse the whole vector, so the body goes on as if the calls had not been
// made: still at velocity 1 and mass 1, it covers 0.02 units in the step. A NaN let through would
// spread to whatever is calculated from it.
TEST(Body, RefusesValuesThatAreNotNumbers) {
    PhysicsScene physics;
    Rigidbody& body = *physics.Ball("Body", {0, 0, 0}, 0.5f).GetComponent<Rigidbody>();
    body.SetVelocity({1, 0, 0});
    const float notANumber = std::numeric_limits<float>::quiet_NaN();
    const glm::vec3 broken(notANumber, 0, 0);
    ScopedLogCapture log;
    body.SetVelocity(broken);
    body.AddForce(broken, ForceMode::impulse);
    body.AddTorque(broken);
    body.AddExplosionForce(10, broken, 5);
    body.MovePosition(broken);
    body.SetMass(notANumber);
    physics.Steps(1);
    EXPECT_EQ(body.Velocity(), glm::vec3(1, 0, 0));
    EXPECT_EQ(body.Mass(), 1);
    EXPECT_THAT(body.GetTransform().Position(), IsNear(glm::vec3(0.02f, 0, 0), 1e-6f));
    EXPECT_TRUE(log.Contains("physics: AddForce of Body refused a value that is not a finite number"));
}

// Fifty steps make one second, hence a speed of 10 and a fall of about 5 units. The floating ball
// has not been told to use gravity and must not move at all. The pinned one does use it, so the
// frozen axis alone holds it up.
TEST(Gravity, PullsBodiesThatUseItAndFrozenAxesStayPut) {
    PhysicsSettings settings;
    settings.gravity = {0, -10, 0};
    PhysicsScene physics(settings);
    Rigidbody& falling = *physics.Ball("Falling", {0, 10, 0}, 0.5f).GetComponent<Rigidbody>();
    falling.SetUseGravity(true);
    Rigidbody& floating = *physics.Ball("Floating", {5, 10, 0}, 0.5f).GetComponent<Rigidbody>();
    Rigidbody& pinned = *physics.Ball("Pinned", {10, 10, 0}, 0.5f).GetComponent<Rigidbody>();
    pinned.SetUseGravity(true);
    RigidbodyConstraints locked;
    locked.freezePositionY = true;
    pinned.SetConstraints(locked);

    physics.Steps(50);
    EXPECT_NEAR(falling.Velocity().y, -10, 1e-3f);
    EXPECT_LT(falling.GetTransform().Position().y, 5.5f);
    EXPECT_EQ(floating.GetTransform().Position(), glm::vec3(5, 10, 0));
    EXPECT_EQ(pinned.GetTransform().Position().y, 10);

    // The new gravity has to reach bodies already in the world. The velocity is cleared so that
    // any remaining pull would show.
    physics.world.SetGravity({0, 0, 0});
    falling.SetVelocity({0, 0, 0});
    physics.Steps(10);
    EXPECT_EQ(falling.Velocity(), glm::vec3(0));
}

// Unit boxes dropped from y = 0.6 settle near 0.5. Sleep is opt-in, so the crate serves as the
// counterpart that stays awake. The stages build on each other: the three ways of waking the prop
// all need it asleep beforehand.
TEST(Sleeping, ABodyThatMaySleepRestsOnTheFloorUntilSomethingMovesIt) {
    PhysicsScene physics;
    physics.Wall("Floor", {0, -0.5f, 0}, {40, 1, 40});
    SceneObject& prop = physics.Object("Prop", {0, 0.6f, 0});
    prop.AddComponent<BoxCollider>();
    Rigidbody& sleeper = prop.AddComponent<Rigidbody>();
    sleeper.SetCanSleep(true);
    SceneObject& crate = physics.Object("Crate", {5, 0.6f, 0});
    crate.AddComponent<BoxCollider>();
    Rigidbody& awake = crate.AddComponent<Rigidbody>();

    physics.Steps(200);
    EXPECT_TRUE(sleeper.IsSleeping()) << "four seconds at rest";
    EXPECT_FALSE(awake.IsSleeping()) << "bodies may not sleep unless allowed";
    const glm::vec3 resting = prop.GetTransform().Position();
    EXPECT_NEAR(resting.y, 0.5f, 0.02f);
    physics.Steps(10);
    EXPECT_EQ(prop.GetTransform().Position(), resting);

    sleeper.SetVelocity({0, 5, 0});
    EXPECT_FALSE(sleeper.IsSleeping()) << "a new motion wakes it";
    physics.Steps(5);
    EXPECT_GT(prop.GetTransform().Position().y, resting.y + 0.3f);
    physics.Steps(250);
    ASSERT_TRUE(sleeper.IsSleeping());

    // Moved by other code, it goes there and falls again.
    prop.GetTransform().SetPosition({0, 3, 5});
    // A sleeping body still has to notice that its transform was set from outside; otherwise it
    // would hang in the air at y = 3.
    physics.Steps(1);
    EXPECT_FALSE(sleeper.IsSleeping());
    physics.Steps(30);
    EXPECT_LT(prop.GetTransform().Position().y, 2.9f) << "it falls from where it was put";
    physics.Steps(250);
    ASSERT_TRUE(sleeper.IsSleeping());
    const glm::vec3 landed = prop.GetTransform().Position();

    // A body sliding into it wakes it, and it is pushed (the two stay awake together: the ball never sleeps).
    SceneObject& ball = physics.Ball("Ball", landed + glm::vec3(-3, 0, 0), 0.4f);
    // The gap of 3 − 0.5 − 0.4 = 2.1 units closes in about 0.21 s of the 0.6 s run. The ball uses
    // no gravity and flies in level, 0.1 above the floor.
    ball.GetComponent<Rigidbody>()->SetVelocity({10, 0, 0});
    physics.Steps(30);
    EXPECT_FALSE(sleeper.IsSleeping());
    EXPECT_GT(prop.GetTransform().Position().x, landed.x + 0.1f);

    sleeper.SetCanSleep(false);
    physics.Steps(250);
    EXPECT_FALSE(sleeper.IsSleeping());
}

TEST(Kinematic, SwitchingStopsTheBodyFollowsTheTransformAndSwitchingBackSimulatesAgain) {
    PhysicsScene physics;
    SceneObject& crate = physics.Object("Crate", {0, 5, 0});
    crate.AddComponent<BoxCollider>();
    Rigidbody& body = crate.AddComponent<Rigidbody>();
    physics.Steps(10);
    ASSERT_LT(body.Velocity().y, -1);

    body.SetKinematic(true);
    // The switch itself clears the velocity; no step has run yet.
    EXPECT_EQ(body.Velocity(), glm::vec3(0));
    const glm::vec3 stopped = crate.GetTransform().Position();
    physics.Steps(10);
    EXPECT_EQ(crate.GetTransform().Position(), stopped) << "gravity no longer pulls it";
    crate.GetTransform().SetPosition({0, 20, 0});
    physics.Steps(1);
    EXPECT_EQ(crate.GetTransform().Position(), glm::vec3(0, 20, 0));
    EXPECT_THAT(body.WorldCentreOfMass(), IsNear(glm::vec3(0, 20, 0), 1e-5f)) << "the body followed";

    // A kinematic body moved through MovePosition pushes a dynamic one out of its way.
    SceneObject& ball = physics.Ball("Ball", {2, 20, 0}, 0.5f);
    // Targets are worked out from the current position, so a step must follow each call for the
    // moves to add up to 2. The crate's face then stands at 2.5, which puts the centre of a ball
    // of radius 0.5 at about 3 or beyond.
    for (int index = 0; index < 10; ++index) {
        body.MovePosition(crate.GetTransform().Position() + glm::vec3(0.2f, 0, 0));
        physics.Steps(1);
    }
    EXPECT_NEAR(crate.GetTransform().Position().x, 2, 1e-4f);
    EXPECT_GT(ball.GetTransform().Position().x, 2.9f);

    body.SetKinematic(false);
    // The crate was just carried along at 0.2 / 0.02 = 10 units per second, and that speed must
    // not carry over.
    EXPECT_EQ(body.Velocity(), glm::vec3(0)) << "it starts from rest";
    physics.Steps(10);
    EXPECT_NEAR(body.Velocity().y, -9.81f * 10 * PhysicsScene::step, 1e-3f) << "gravity pulls it again";
}

// Arm and Finger hold the colliders, Root and Hand the bodies. A collider belongs to the nearest
// enabled body above it, and the answer has to change as soon as a body is switched on or off.
TEST(Compound, ColliderOnAChildBelongsToTheNearestBodyAboveIt) {
    PhysicsScene physics;
    SceneObject& root = physics.Object("Root", {0, 0, 0});
    Rigidbody& rootBody = root.AddComponent<Rigidbody>();
    rootBody.SetUseGravity(false);
    SceneObject& arm = physics.Object("Arm", {1, 0, 0}, 0, &root);
    auto& armCollider = arm.AddComponent<BoxCollider>();
    SceneObject& hand = physics.Object("Hand", {2, 0, 0}, 0, &arm);
    Rigidbody& handBody = hand.AddComponent<Rigidbody>();
    handBody.SetUseGravity(false);
    SceneObject& finger = physics.Object("Finger", {2.5f, 0, 0}, 0, &hand);
    auto& fingerCollider = finger.AddComponent<SphereCollider>();
    auto& loose = *physics.Wall("Loose", {0, -5, 0}, {1, 1, 1}).GetComponent<BoxCollider>();

    EXPECT_EQ(armCollider.AttachedRigidbody(), &rootBody);
    EXPECT_EQ(fingerCollider.AttachedRigidbody(), &handBody);
    EXPECT_EQ(loose.AttachedRigidbody(), nullptr) << "a collider without a body is static";

    // The part moves with its body, and the body's mass centre lies in its part.
    rootBody.SetVelocity({0, 0, 5});
    physics.Steps(10);
    EXPECT_THAT(arm.GetTransform().Position(), IsNear(glm::vec3(1, 0, 1), 1e-4f));
    // Root has no collider of its own, so its mass centre is Arm's, carried 5 × 0.2 = 1 unit along
    // z. Finger belongs to Hand and must not shift it.
    EXPECT_THAT(rootBody.WorldCentreOfMass(), IsNear(glm::vec3(1, 0, 1), 1e-4f));

    handBody.SetEnabled(false);
    EXPECT_EQ(fingerCollider.AttachedRigidbody(), &rootBody)
        << "with its own body gone it joins the next one up";
    handBody.SetEnabled(true);
    EXPECT_EQ(fingerCollider.AttachedRigidbody(), &handBody);
    rootBody.SetEnabled(false);
    EXPECT_EQ(armCollider.AttachedRigidbody(), nullptr);
    EXPECT_TRUE(armCollider.InWorld());
}

// The second leg takes the sensor 6 units along x, through the zone at 2.5 to 3.5 and out again.
// The carrier passes at z = -1 with a radius of 0.1, clear of the zone's edge at -0.5, so its own
// report can only come from the sensor being part of its body.
TEST(Compound, ATriggerOnABodyMovesWithItAndReportsToTheBodysObject) {
    PhysicsScene physics;
    std::vector<std::string> journal;
    SceneObject& zone = physics.Object("Zone", {3, 0, 0});
    zone.AddComponent<BoxCollider>().SetTrigger(true);
    SceneObject& carrier = physics.Ball("Carrier", {0, 0, 0}, 0.1f);
    carrier.AddComponent<ContactRecorder>(journal, "carrier");
    SceneObject& sensor = physics.Object("Sensor", {0, 0, 1}, 0, &carrier);
    sensor.AddComponent<SphereCollider>().SetTrigger(true);
    sensor.AddComponent<ContactRecorder>(journal, "sensor");
    carrier.GetComponent<Rigidbody>()->SetVelocity({0, 0, -5});
    physics.Steps(10); // the sensor ends up at z = 0, the carrier at z = -1
    EXPECT_THAT(journal, IsEmpty());

    carrier.GetComponent<Rigidbody>()->SetVelocity({10, 0, 0});
    physics.Steps(30);
    EXPECT_THAT(journal, Contains("sensor.OnTriggerEnter(Zone)"));
    EXPECT_THAT(journal, Contains("carrier.OnTriggerEnter(Zone)"));
    EXPECT_THAT(journal, Contains("sensor.OnTriggerExit(Zone)"));
    EXPECT_NEAR(sensor.GetTransform().Position().z, 0, 1e-4f);
}

// Runs the same pile in two separate worlds and compares exactly, with no tolerance. Positions are
// copied out because the crates end with the lambda's scene.
TEST(Determinism, TheSameSceneRunsTheSameWay) {
    auto run = [] {
        PhysicsScene physics;
        std::vector<std::string> journal;
        physics.Wall("Floor", {0, -0.5f, 0}, {20, 1, 20});
        std::vector<SceneObject*> crates;
        for (int index = 0; index < 12; ++index) {
            // Centres 1.1 apart in height keep unit boxes from overlapping at the start, while the
            // sideways offsets make them land off-centre on one another.
            SceneObject& crate =
                physics.Object("Crate" + std::to_string(index), {0.3f * static_cast<float>(index % 3),
                                                                 1.0f + 1.1f * index, 0.2f * (index % 2)});
            crate.AddComponent<BoxCollider>();
            crate.AddComponent<Rigidbody>();
            crate.AddComponent<ContactRecorder>(journal, crate.Name());
            crates.push_back(&crate);
        }
        physics.Steps(150);
        std::vector<glm::vec3> poses;
        for (SceneObject* crate : crates) {
            poses.push_back(crate->GetTransform().Position());
        }
        return std::pair(poses, journal);
    };
    const auto first = run();
    const auto second = run();
    EXPECT_EQ(first.first, second.first) << "bit for bit";
    EXPECT_EQ(first.second, second.second);
    // Two runs without contacts would be equal too, so a busy journal is required.
    EXPECT_GT(first.second.size(), 100u);
}

} // namespace
} // namespace floorbound
