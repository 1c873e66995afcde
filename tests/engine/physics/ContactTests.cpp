/*
 * Pins down when contact hooks run, in what order and with what data. ContactRecorder components
 * append lines of the form receiver.Hook(other) to a journal, so comparing the journal checks
 * delivery and order together. A new contact gives Enter, later steps give Stay, and separation
 * gives Exit, while a collider taken out of the world gives no Exit. Hooks run before the step
 * returns and may change the scene, but may not start another step.
 */
#include "PhysicsTestScene.h"
#include "engine/core/EngineLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace floorbound {
namespace {

using testing::ContactRecorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::IsNear;
using testing::PhysicsScene;

TEST(Triggers, ReportEnterThenStayEveryStepThenExitOnBothSidesInCreationOrder) {
    PhysicsScene physics;
    std::vector<std::string> journal;
    SceneObject& zone = physics.Object("Zone", {0, 0, 0});
    zone.AddComponent<BoxCollider>().SetTrigger(true);
    zone.AddComponent<ContactRecorder>(journal, "zone");
    physics.Wall("Pillar", {0, 0, 0}, {0.2f, 3, 0.2f}); // static: never reported against a static trigger
    SceneObject& runner = physics.Ball("Runner", {-2, 0, 0}, 0.25f);
    runner.AddComponent<ContactRecorder>(journal, "runner");
    // At z = 0.4 the runner's edge reaches in to 0.15, past the pillar's side at 0.1 but still
    // overlapping the zone, which extends to 0.5. Touching the pillar would add collision lines
    // and upset the journal.
    runner.GetTransform().SetPosition({-2, 0, 0.4f}); // passes beside the pillar
    runner.GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});

    physics.Steps(40);
    // The slices below take two entries from either end, so a short journal has to stop the test
    // here.
    ASSERT_GE(journal.size(), 8u);
    EXPECT_THAT(std::vector(journal.begin(), journal.begin() + 2),
                ElementsAre("zone.OnTriggerEnter(Runner)", "runner.OnTriggerEnter(Zone)"));
    EXPECT_THAT(std::vector(journal.end() - 2, journal.end()),
                ElementsAre("zone.OnTriggerExit(Runner)", "runner.OnTriggerExit(Zone)"));
    // Between enter and exit a step adds one pair, the zone first because it was created first.
    // Half the length is therefore the number of steps with a stay.
    const std::vector<std::string> middle(journal.begin() + 2, journal.end() - 2);
    for (std::size_t index = 0; index < middle.size(); index += 2) {
        EXPECT_EQ(middle[index], "zone.OnTriggerStay(Runner)");
        EXPECT_EQ(middle[index + 1], "runner.OnTriggerStay(Zone)");
    }
    // In for 1.52 units at 5 units a second, about 15 steps.
    EXPECT_NEAR(static_cast<double>(middle.size()) / 2, 15, 1);
}

TEST(SolidContacts, ReachTheCollidersObjectsAndTheBodysObjectWithPointsNormalsAndImpulse) {
    PhysicsSettings settings;
    settings.gravity = {0, -10, 0};
    PhysicsScene physics(settings);
    std::vector<std::string> journal;
    SceneObject& floor = physics.Wall("Floor", {0, -0.5f, 0}, {10, 1, 10});
    auto& floorRecorder = floor.AddComponent<ContactRecorder>(journal, "floor");
    SceneObject& crate = physics.Object("Crate", {0, 2, 0});
    Rigidbody& body = crate.AddComponent<Rigidbody>();
    auto& crateRecorder = crate.AddComponent<ContactRecorder>(journal, "crate");
    // The collider sits on a child of the body's object, so one touch concerns three objects: the
    // floor, the shell that owns the collider and the crate that owns the body.
    SceneObject& shell = physics.Object("Shell", {0, 2, 0}, 0, &crate);
    auto& shellCollider = shell.AddComponent<BoxCollider>();
    shell.AddComponent<ContactRecorder>(journal, "shell");

    physics.Steps(60);
    const auto entered = std::find(journal.begin(), journal.end(), "floor.OnCollisionEnter(Shell)");
    ASSERT_NE(entered, journal.end());
    // Colliders' objects come first in creation order, and the body's object follows them.
    EXPECT_THAT(std::vector(entered, entered + 3),
                ElementsAre("floor.OnCollisionEnter(Shell)", "shell.OnCollisionEnter(Floor)",
                            "crate.OnCollisionEnter(Floor)"));
    EXPECT_THAT(std::vector(journal.end() - 3, journal.end()),
                ElementsAre("floor.OnCollisionStay(Shell)", "shell.OnCollisionStay(Floor)",
                            "crate.OnCollisionStay(Floor)"));
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.02f) << "at rest on the floor";

    const Collision& seenByFloor = floorRecorder.lastCollision;
    EXPECT_EQ(seenByFloor.collider, &shellCollider);
    EXPECT_EQ(seenByFloor.rigidbody, &body);
    // Object() gives the object of the body, although the collider belongs to the shell.
    EXPECT_EQ(&seenByFloor.Object(), &crate);
    ASSERT_GE(seenByFloor.contactCount, 1);
    // Normals point towards the receiver, so the floor sees the contact facing down and the crate
    // sees the same contact facing up.
    EXPECT_THAT(seenByFloor.Contacts()[0].normal, IsNear(glm::vec3(0, -1, 0), 1e-3f));

    const Collision& seenByCrate = crateRecorder.lastCollision;
    EXPECT_EQ(seenByCrate.thisCollider, &shellCollider);
    EXPECT_EQ(seenByCrate.rigidbody, nullptr);
    EXPECT_THAT(seenByCrate.Contacts()[0].normal, IsNear(glm::vec3(0, 1, 0), 1e-3f));
    EXPECT_NEAR(seenByCrate.Contacts()[0].point.y, 0, 0.02f) << "on the floor's surface";
    // At rest the floor cancels one step of gravity: mass 1 × 10 × 0.02 = 0.2.
    EXPECT_NEAR(seenByCrate.impulse.y, 1 * 10 * PhysicsScene::step, 0.02f) << "the floor carries the weight";
    ASSERT_TRUE(crateRecorder.firstCollision);
    // The first report is needed because the last one shows a crate at rest. A drop of 1.5 units
    // at 10 ends at about 5.5 units a second, well past the 4 asked for.
    EXPECT_LT(crateRecorder.firstCollision->relativeVelocity.y, -4) << "it was falling into the floor";
}

TEST(Contacts, LeavingTheWorldEndsThemSilentlyAndComingBackReportsThemAnew) {
    PhysicsScene physics;
    std::vector<std::string> journal;
    SceneObject& zone = physics.Object("Zone", {0, 0, 0});
    zone.AddComponent<SphereCollider>().SetTrigger(true);
    zone.AddComponent<ContactRecorder>(journal, "zone");
    SceneObject& ball = physics.Ball("Ball", {0.3f, 0, 0}, 0.25f);
    auto& ballCollider = *ball.GetComponent<SphereCollider>();
    physics.Steps(2);
    // The ball floats in place, and the zone alone has a recorder, so one line per step is
    // expected.
    EXPECT_THAT(journal, ElementsAre("zone.OnTriggerEnter(Ball)", "zone.OnTriggerStay(Ball)"));

    journal.clear();
    ballCollider.SetEnabled(false);
    // Two steps, so that an exit delivered late would show up too.
    physics.Steps(2);
    EXPECT_THAT(journal, IsEmpty());
    ballCollider.SetEnabled(true);
    physics.Steps(1);
    // The ball has not moved, yet this is an enter and not a stay: leaving the world made the old
    // contact forgotten.
    EXPECT_THAT(journal, ElementsAre("zone.OnTriggerEnter(Ball)"));

    journal.clear();
    ball.SetActive(false);
    physics.Steps(2);
    ball.SetActive(true);
    physics.Steps(1);
    EXPECT_THAT(journal, ElementsAre("zone.OnTriggerEnter(Ball)"));

    journal.clear();
    physics.scene.Destroy(ball);
    physics.Steps(2);
    EXPECT_THAT(journal, IsEmpty());
}

TEST(Contacts, HooksMayDestroyAndCreateObjectsWhileReportsAreDelivered) {
    PhysicsScene physics;
    std::vector<std::string> journal;
    SceneObject& mine = physics.Object("Mine", {0, 0, 0});
    mine.AddComponent<BoxCollider>().SetSize({2, 2, 2});
    mine.GetComponent<BoxCollider>()->SetTrigger(true);
    auto& mineRecorder = mine.AddComponent<ContactRecorder>(journal, "mine");
    SceneObject& first = physics.Ball("First", {-0.5f, 0, 0}, 0.25f);
    SceneObject& second = physics.Ball("Second", {0.5f, 0, 0}, 0.25f);
    // The three balls lie inside the mine but more than 0.5 apart, so they do not touch each other
    // and the first step yields trigger reports alone.
    SceneObject& third = physics.Ball("Third", {0, 0, 0.6f}, 0.25f);
    for (SceneObject* ball : {&first, &second, &third}) {
        ball->AddComponent<ContactRecorder>(journal, ball->Name());
    }
    // Runs in the middle of delivery, with reports for the other balls still due. Destroying the
    // mine and the first ball must drop those reports instead of passing on objects that are gone.
    mineRecorder.onTriggerEnter = [&](Collider& other) {
        physics.scene.Destroy(other.Object());
        physics.scene.Destroy(mine);
        physics.Ball("Debris", {0.8f, 0, 0}, 0.25f); // overlaps Second
    };

    physics.Steps(1);
    EXPECT_THAT(journal, ElementsAre("mine.OnTriggerEnter(First)"))
        << "every later report involves the mine or the first ball";
    // Four objects, less the mine and the first ball, plus the debris.
    EXPECT_EQ(physics.scene.ObjectCount(), 3u);

    journal.clear();
    physics.Steps(1);
    // Debris made inside a hook takes part from the next step. It lies 0.3 from Second, under the
    // 0.5 of both radii, and has no recorder, so one line appears.
    EXPECT_THAT(journal, ElementsAre("Second.OnCollisionEnter(Debris)"));
}

TEST(Simulation, AutomaticSteppingCanBeSwitchedOffWhileManualStepsStillReport) {
    PhysicsScene physics;
    std::vector<std::string> journal;
    SceneObject& zone = physics.Object("Zone", {0, -1, 0});
    zone.AddComponent<BoxCollider>().SetTrigger(true);
    zone.AddComponent<ContactRecorder>(journal, "zone");
    SceneObject& ball = physics.Object("Ball", {0, 0, 0});
    ball.AddComponent<SphereCollider>().SetRadius(0.25f);
    ball.AddComponent<Rigidbody>();

    physics.world.SetAutoSimulation(false);
    physics.Steps(30);
    EXPECT_EQ(ball.GetTransform().Position(), glm::vec3(0)) << "a paused world stands still";
    EXPECT_THAT(journal, IsEmpty());

    // The ball must fall 0.25 to reach the zone's top at -0.5, which takes about 11 steps.
    // Stopping at the first entry keeps stay reports out of the journal.
    for (int index = 0; index < 15 && journal.empty(); ++index) {
        physics.world.Simulate(0.02f);
    }
    EXPECT_LT(ball.GetTransform().Position().y, 0);
    EXPECT_THAT(journal, ElementsAre("zone.OnTriggerEnter(Ball)")) << "reported before Simulate returns";

    ScopedLogCapture log;
    bool reportsRan = false;
    zone.GetComponent<ContactRecorder>()->onTriggerEnter = [&](Collider&) {
        physics.world.Simulate(0.02f);
        // Reached only if the nested call returns, which shows that the refusal does not abort the
        // hook.
        reportsRan = true;
    };
    // Switching the ball off and on makes the next contact a new one; without this the step would
    // report a stay and the hook would not run.
    ball.SetActive(false);
    ball.SetActive(true);
    physics.world.Simulate(0.02f);
    EXPECT_TRUE(reportsRan);
    EXPECT_TRUE(log.Contains("Simulate is refused inside a contact report"));
}

} // namespace
} // namespace floorbound
