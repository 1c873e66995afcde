/*
 * Checks when animation events call their operations and what surrounds those calls. The
 * controller JSON names an operation, the animator passes the event's normalised time during a
 * frame, and a Gunner on the root object counts the call. At speed 1 a frame of 0.1 s moves a
 * state on by a tenth of a pass, so frame counts read directly as event times.
 */
#include "engine/content/ComponentOperations.h"
#include "engine/core/EngineLog.h"
#include "tests/engine/animation/AnimatorScene.h"

#include <gtest/gtest.h>

namespace floorbound {
namespace {

class Gunner : public Component {
public:
    int shots = 0;
    int swings = 0;
    bool destroyOnShot = false;
    void Shoot() {
        ++shots;
        if (destroyOnShot) {
            GetScene().Destroy(Object());
        }
    }
    void Swing() { ++swings; }
};

struct AnimationEvents : testing::AnimatorScene {
    // Runs once before the first test of the suite and binds the operation names in the JSON to
    // Gunner's methods.
    static void SetUpTestSuite() {
        RegisterOperation<Gunner>("Shoot", &Gunner::Shoot);
        RegisterOperation<Gunner>("Swing", &Gunner::Swing);
    }
    // The base fixture is complete before this member is initialised, so hero already exists here.
    Gunner& gunner = hero.AddComponent<Gunner>();
};

// Swings at the start of every pass and shoots half-way; a burst state plays two and a half passes a
// frame; a stomp plays once and shoots at its very end.
constexpr const char* attacks = R"({
    "parameters": [{"name": "Burst", "type": "Trigger"}],
    "layers": [{"states": [
        {"name": "Attack", "events": [{"time": 0.5, "operation": "Shoot"}, {"time": 0, "operation": "Swing"}],
         "transitions": [{"destination": "Burst", "duration": 0, "conditions": [{"parameter": "Burst"}]}]},
        {"name": "Burst", "speed": 25, "events": [{"time": 0.5, "operation": "Shoot"}]},
        {"name": "Stomp", "loop": false, "events": [{"time": 1, "operation": "Shoot"}]}]}]
})";

TEST_F(AnimationEvents, EventFiresOncePerPassAtItsNormalisedTime) {
    Animate(attacks);
    Run(4);
    EXPECT_EQ(gunner.shots, 0);
    EXPECT_EQ(gunner.swings, 1) << "an event at 0 fires as the state begins";
    Run(1);
    EXPECT_EQ(gunner.shots, 1);
    Run(9);
    EXPECT_EQ(gunner.shots, 1);
    EXPECT_EQ(gunner.swings, 2);
    Run(1);
    EXPECT_EQ(gunner.shots, 2);
}

TEST_F(AnimationEvents, LongFramesStillPassEveryEventOncePerPass) {
    Animate(attacks);
    scene.RunFrame(0.25f);
    scene.RunFrame(0.25f);
    EXPECT_EQ(gunner.shots, 1) << "a frame that ends exactly on the event passes it";
    scene.RunFrame(0.25f);
    EXPECT_EQ(gunner.shots, 1) << "the frame that starts on it does not pass it again";
    // Time is now 1.0, which begins the second pass and fires the event at 0 again.
    scene.RunFrame(0.25f);
    EXPECT_EQ(gunner.swings, 2);
    scene.RunFrame(0.3f);
    scene.RunFrame(0.3f);
    EXPECT_EQ(gunner.shots, 2) << "1.5 lies inside the second long frame";

    Animator& animator = *hero.GetComponent<Animator>();
    animator.SetTrigger("Burst");
    // The zero-length transition and a full frame of Burst share this frame: 0.1 s at speed 25
    // covers 0 to 2.5. The next frame covers 2.5 to 5.
    Run(1);
    EXPECT_EQ(gunner.shots, 2 + 3) << "0.5, 1.5 and 2.5 passed in one frame";
    Run(1);
    EXPECT_EQ(gunner.shots, 5 + 2) << "3.5 and 4.5";
}

TEST_F(AnimationEvents, AStateThatDoesNotLoopFiresItsEventsOnce) {
    Animator& animator = Animate(attacks);
    animator.Play("Stomp");
    Run(30);
    EXPECT_EQ(gunner.shots, 1);
    EXPECT_GT(animator.GetCurrentStateInfo(0).normalizedTime, 2.9f) << "its time goes on past the end";
}

TEST_F(AnimationEvents, OperationIsFoundOnAParentOfTheAnimatedModel) {
    ContentErrors errors;
    controller = testing::ReadController(attacks, errors);
    // Animate() would put the animator on hero beside the Gunner; on body, the lookup has to climb
    // one level.
    auto& animator = body.AddComponent<Animator>();
    animator.SetController(*controller);
    Run(5);
    EXPECT_EQ(gunner.shots, 1);
}

TEST_F(AnimationEvents, AMissingOperationIsReportedOnce) {
    scene.Destroy(gunner);
    Animate(attacks);
    ScopedLogCapture log;
    // Two seconds pass both events repeatedly, so two log entries mean repeats stay silent.
    Run(20);
    EXPECT_EQ(log.Entries().size(), 2u) << "one report for Shoot, one for Swing";
    EXPECT_TRUE(log.Contains("animation event of Hero: no component of it or its parents has the operation "
                             "\"Shoot\""));
}

TEST_F(AnimationEvents, AnEventMayDestroyTheAnimatedObject) {
    Animator& animator = Animate(attacks);
    gunner.destroyOnShot = true;
    animator.SetTrigger("Burst");
    // The first shot destroys hero in the middle of a frame that passes three events; body and arm
    // go with it.
    Run(3);
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

} // namespace
} // namespace floorbound
