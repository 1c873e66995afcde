/*
 * Plays small controllers frame by frame and checks the current state, its clock and the resulting
 * pose. Most tests share one of two controllers: a locomotion graph for parameters and
 * transitions, and a two-layer one for blending. The expected numbers rest on the order within a
 * frame: a transition is taken first, then the state it enters advances by that same frame. States
 * last one second unless they give a length, so a frame of 0.1 s adds 0.1 to the normalised time
 * at speed 1.
 */
#include "engine/core/EngineLog.h"
#include "tests/engine/animation/AnimatorScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace floorbound {
namespace {

using Animators = testing::AnimatorScene;

// The character's locomotion: idle and run on a bool, a shot on a trigger from anywhere, a sprint on a
// float, a stagger on an int; the shot plays once and goes back to idle.
constexpr const char* locomotion = R"({
    "parameters": [{"name": "Running", "type": "Bool"}, {"name": "Fire", "type": "Trigger"},
                   {"name": "RunSpeed", "type": "Float", "defaultFloat": 1}, {"name": "Hits", "type": "Int"}],
    "layers": [{"name": "Base", "states": [
        {"name": "Idle", "transitions": [{"destination": "Run", "duration": 0,
                                           "conditions": [{"parameter": "Running"}]}]},
        {"name": "Run", "speedParameter": "RunSpeed", "transitions": [
            {"destination": "Idle", "duration": 0, "conditions": [{"parameter": "Running", "mode": "IfNot"}]},
            {"destination": "Sprint", "duration": 0,
             "conditions": [{"parameter": "RunSpeed", "mode": "Greater", "threshold": 1.5}]}]},
        {"name": "Sprint", "transitions": [{"destination": "Run", "duration": 0,
             "conditions": [{"parameter": "RunSpeed", "mode": "Less", "threshold": 1.5}]}]},
        {"name": "Shoot", "loop": false, "length": 0.5,
         "transitions": [{"destination": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0}]},
        {"name": "Stagger", "transitions": [{"destination": "Idle", "duration": 0,
             "conditions": [{"parameter": "Hits", "mode": "Equals", "threshold": 0}]}]}],
      "anyStateTransitions": [
        {"destination": "Shoot", "duration": 0, "conditions": [{"parameter": "Fire"}]},
        {"destination": "Stagger", "duration": 0, "conditions": [{"parameter": "Hits", "mode": "Greater", "threshold": 2}]}]}]
})";

// Walks the graph one condition type at a time, each step starting from the state the previous one
// ended in, so the order of the steps matters.
TEST_F(Animators, TransitionsFollowBoolTriggerFloatAndIntConditions) {
    Animator& animator = Animate(locomotion);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Idle"));

    animator.SetBool("Running", true);
    Run(1);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Run"));
    animator.SetFloat("RunSpeed", 2);
    Run(1);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Sprint"));
    animator.SetFloat("RunSpeed", 1);
    animator.SetBool("Running", false);
    // Sprint has no direct way to Idle. The first frame goes to Run because RunSpeed is below 1.5,
    // the second to Idle because Running is false.
    Run(2);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Idle")) << "back through Run";

    animator.SetTrigger("Fire");
    Run(1);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Shoot"));
    // Shoot lasts 0.5 s, so a frame adds 0.2. The entering frame and four more bring it to 1, and
    // the fifth here takes the exit to Idle.
    Run(5);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Idle"));
    Run(1);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Idle")) << "the trigger was used up by the shot";
    animator.SetTrigger("Fire");
    // Reset before a frame has run, so no transition gets to see the trigger.
    animator.ResetTrigger("Fire");
    Run(1);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Idle"));

    animator.SetInteger("Hits", 3);
    // Hits stays above 2 for all three frames, so the any-state condition keeps holding while
    // Stagger plays. A restart each frame would leave the time at 0.1 instead of 0.3.
    Run(3);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Stagger"))
        << "an any-state transition does not restart "
           "the state it leads to";
    EXPECT_NEAR(animator.GetCurrentStateInfo(0).normalizedTime, 0.3f, 1e-4f);
    animator.SetInteger("Hits", 0);
    Run(1);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Idle"));
}

// The blend of 0.2 s takes two frames. After five frames Open stands at 0.5, but the exit is taken
// at the start of the sixth, which also plays the first half of the blend. The seventh completes
// it, and by then Opened has played for 0.2.
TEST_F(Animators, ExitTimeAndDurationShapeTheBlend) {
    Animator& animator = Animate(R"({"layers": [{"states": [
        {"name": "Open", "loop": false, "transitions": [{"destination": "Opened", "hasExitTime": true,
                                                         "exitTime": 0.5, "duration": 0.2}]},
        {"name": "Opened"}]}]})");
    Run(5);
    EXPECT_FALSE(animator.IsInTransition(0));
    Run(1);
    EXPECT_TRUE(animator.IsInTransition(0));
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Open")) << "while blending, the state being left";
    Run(1);
    EXPECT_FALSE(animator.IsInTransition(0));
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Opened"));
    EXPECT_NEAR(animator.GetCurrentStateInfo(0).normalizedTime, 0.2f, 1e-4f) << "it played during the blend";
}

// The clock advances by frame time times the parameter: ten frames of 0.1 at 0.5 give 0.5. The
// first of them already counts for Run, since the transition has no duration.
TEST_F(Animators, SpeedParameterScalesTheStateClock) {
    Animator& animator = Animate(locomotion);
    animator.SetBool("Running", true);
    animator.SetFloat("RunSpeed", 0.5f);
    Run(10);
    const AnimatorStateInfo info = animator.GetCurrentStateInfo(0);
    EXPECT_TRUE(info.IsName("Run"));
    EXPECT_NEAR(info.normalizedTime, 0.5f, 1e-4f) << "ten frames in Run at half speed";
    EXPECT_FLOAT_EQ(info.speed, 0.5f);
}

TEST_F(Animators, TimeScaleZeroFreezesUnlessTheAnimatorIgnoresIt) {
    Animator& animator = Animate(locomotion);
    scene.GetTime().SetTimeScale(0);
    animator.SetBool("Running", true);
    // A frozen animator doesn't evaluate transitions either: Running is set, yet the state stays
    // Idle.
    Run(5);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Idle"));
    EXPECT_EQ(animator.GetCurrentStateInfo(0).normalizedTime, 0.0f);
    animator.ignoreTimeScale = true;
    // The bool is still set, so the first unscaled frame enters Run, and five frames bring it to
    // 0.5.
    Run(5);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Run"));
    EXPECT_NEAR(animator.GetCurrentStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    animator.SetEnabled(false);
    Run(5);
    EXPECT_NEAR(animator.GetCurrentStateInfo(0).normalizedTime, 0.5f, 1e-4f) << "disabled: stands still";
}

// Wrong names and wrong types are logged and otherwise ignored, so a bad call leaves the
// parameters as they were. The three bad writes below make two reports, because the second write
// to "Walk" repeats the first.
TEST_F(Animators, ParametersByNameWithAnExistenceQuery) {
    Animator& animator = Animate(locomotion);
    EXPECT_TRUE(animator.HasParameter("RunSpeed"));
    EXPECT_FALSE(animator.HasParameter("Walk"));
    EXPECT_FLOAT_EQ(animator.GetFloat("RunSpeed"), 1) << "starts at its default";
    ScopedLogCapture log;
    animator.SetBool("Walk", true);
    animator.SetBool("Walk", true);
    animator.SetFloat("Running", 3);
    EXPECT_FALSE(animator.GetBool("Running")) << "a write of the wrong type is ignored";
    EXPECT_EQ(log.Entries().size(), 2u) << "each wrong name is reported once";
    EXPECT_TRUE(log.Contains("animator of Hero: no parameter \"Walk\""));
    EXPECT_TRUE(log.Contains("parameter \"Running\" is not a Float"));
}

TEST_F(Animators, PlaySwitchesStateAtOnce) {
    Animator& animator = Animate(locomotion);
    // The arguments are state, layer and normalised start time. The switch shows before a frame
    // has run.
    animator.Play("Shoot", 0, 0.5f);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Shoot"));
    // From 0.5 in steps of 0.2 the shot reaches 0.7, 0.9 and 1.1. It has then passed its exit
    // time, and the next frame leaves it.
    Run(3);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Shoot"));
    Run(1);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Idle")) << "the rest of the shot, then its exit";
    // A layer index the controller doesn't have gives an info that doesn't match the name.
    EXPECT_FALSE(animator.GetCurrentStateInfo(7).IsName("Idle"));
}

// An arm that the base layer holds down and an aiming layer raises; the body bobs on the base layer only.
constexpr const char* aiming = R"({
    "layers": [
      {"name": "Base", "states": [
        {"name": "Idle", "tracks": [
            {"object": "Body/Arm", "property": "LocalRotation", "x": {"keys": [{"time": 0, "value": 10}]}},
            {"object": "Body", "property": "LocalPosition",
             "y": {"keys": [{"time": 0, "value": 0, "outTangent": 1}, {"time": 1, "value": 1, "inTangent": 1}]}}]},
        {"name": "Salute", "tracks": [
            {"object": "Body/Arm", "property": "LocalRotation", "x": {"keys": [{"time": 0, "value": 50}]}}],
         "transitions": []}],
       "anyStateTransitions": [{"destination": "Salute", "duration": 0.4,
                                "conditions": [{"parameter": "Salute"}]}]},
      {"name": "Aim", "weight": 0, "states": [
        {"name": "Aiming", "tracks": [
            {"object": "Body/Arm", "property": "LocalRotation", "x": {"keys": [{"time": 0, "value": 90}]}}]}]}],
    "parameters": [{"name": "Salute", "type": "Bool"}]
})";

// An upper layer mixes its pose over the result below by its weight. At 0 the arm keeps the base's
// 10 degrees, at 0.5 it gets 10 + (90 - 10) * 0.5 = 50, and at 1 it gets 90. The body's height
// curve is a straight line from 0 to 1, so its y equals the elapsed time and shows that the base
// layer keeps playing underneath.
TEST_F(Animators, LayerWeightsBlendPosesOverTheLayersBelow) {
    // No track touches the arm's position, so this value must come through the blending unchanged.
    arm.GetTransform().SetLocalPosition({0.5f, 0, 0});
    Animator& animator = Animate(aiming);
    Run(1);
    EXPECT_NEAR(ArmPitch(), 10.0f, 1e-3f);
    EXPECT_NEAR(body.GetTransform().LocalPosition().y, 0.1f, 1e-4f);
    animator.SetLayerWeight(1, 0.5f);
    Run(1);
    EXPECT_NEAR(ArmPitch(), 50.0f, 1e-3f);
    animator.SetLayerWeight(1, 1);
    Run(1);
    EXPECT_NEAR(ArmPitch(), 90.0f, 1e-3f);
    EXPECT_NEAR(body.GetTransform().LocalPosition().y, 0.3f, 1e-4f) << "what the upper layer leaves alone";
    EXPECT_EQ(arm.GetTransform().LocalPosition(), glm::vec3(0.5f, 0, 0)) << "an unanimated property";
    animator.SetLayerWeight(0, 0);
    Run(1);
    EXPECT_NEAR(body.GetTransform().LocalPosition().y, 0.4f, 1e-4f) << "the first layer always counts fully";
}

// The blend lasts 0.4 s, so two frames reach its middle. Idle's clock runs on meanwhile: its body
// track stands at 0.2 and counts half, giving 0.1. Salute has no body track, so the height returns
// to the rest value of 0 when the blend ends.
TEST_F(Animators, TransitionsBlendThePosesOfBothStates) {
    Animator& animator = Animate(aiming);
    animator.SetBool("Salute", true);
    Run(2);
    EXPECT_NEAR(ArmPitch(), 10.0f + 40.0f * 0.5f, 1e-3f) << "half-way through the blend";
    EXPECT_NEAR(body.GetTransform().LocalPosition().y, 0.2f * 0.5f, 1e-4f)
        << "the body track fades out with the state that has it";
    Run(2);
    EXPECT_NEAR(ArmPitch(), 50.0f, 1e-3f);
    EXPECT_NEAR(body.GetTransform().LocalPosition().y, 0.0f, 1e-5f);
}

TEST_F(Animators, PosesAreOffsetsFromTheRestPose) {
    // The rest pose is set before the animator is added, and it differs from the defaults so that
    // an offset can be told from an absolute value.
    body.GetTransform().SetLocalPosition({0, 2, 0});
    body.GetTransform().SetLocalScale({2, 2, 2});
    Animate(R"({"layers": [{"states": [{"name": "Breathe", "length": 2, "tracks": [
        {"object": "Body", "property": "LocalScale", "y": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}},
        {"object": "Body", "property": "LocalPosition", "x": {"keys": [{"time": 0, "value": 3}]}}]}]}]})");
    // One second is half of a state of length 2, and key times are normalised, so the scale curve
    // is read at 0.5 and yields 0.5. That is added to the rest scale: 2 + 0.5 = 2.5.
    Run(10);
    EXPECT_NEAR(body.GetTransform().LocalScale().y, 2.5f, 1e-4f);
    EXPECT_EQ(body.GetTransform().LocalScale().x, 2.0f);
    // The track gives x alone: 0 + 3. The y of 2 stays from the rest pose.
    EXPECT_EQ(body.GetTransform().LocalPosition(), glm::vec3(3, 2, 0));
}

} // namespace
} // namespace floorbound
