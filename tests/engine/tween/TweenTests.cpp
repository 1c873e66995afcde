/*
 * Runs tweens on a small scene and reads the position, scale, rotation or alpha they leave behind.
 * Tests start a tween through Tweens, advance the fixture's clock with Run in 0.1 s steps, and
 * compare with values worked out from the easing formula. Handles and completion counters tell how
 * a tween ended: finished and reported, killed without a report, or dropped with its target.
 * Listeners capture locals by reference, so those locals must outlive any tween that may still
 * call them.
 */
#include "engine/core/EngineLog.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

namespace floorbound {
namespace {

using testing::FadingImage;
using testing::TweenScene;

using CodeTweens = TweenScene;

// One row of the easing table: expectedX is ten times the eased value of frames / 10.
struct EaseCase {
    Ease ease;
    int frames; // of 0.1 s, into a one-second move from x = 0 to x = 10
    float expectedX;
};

TEST_F(CodeTweens, EaseShapesTheMoveAtChosenTimes) {
    // InOutCubic is 4t³ in its first half, so 0.2 gives 0.032 and x = 0.32; 0.8 mirrors that to 1
    // - 0.032, hence 9.68. InBack at 0.2 is 2.70158 · 0.008 - 1.70158 · 0.04 = -0.04645, a little
    // behind the start.
    const EaseCase cases[] = {
        {Ease::Linear, 3, 3.0f},      {Ease::InQuad, 5, 2.5f},      {Ease::OutQuad, 5, 7.5f},
        {Ease::InOutCubic, 2, 0.32f}, {Ease::InOutCubic, 8, 9.68f}, {Ease::OutCubic, 10, 10.0f},
        {Ease::InBack, 2, -0.4645f}, // Back pulls back before it goes
    };
    for (const EaseCase& test : cases) {
        SceneObject& object = Create();
        Tweens::Move(object.GetTransform(), {10, 0, 0}, 1.0f).SetEase(test.ease);
        Run(test.frames);
        EXPECT_NEAR(object.GetTransform().Position().x, test.expectedX, 1e-3f)
            << EnumName(test.ease) << " after " << test.frames << " frames";
        scene.Destroy(object);
    }
}

TEST_F(CodeTweens, CurveEaseReplacesTheNamedEase) {
    SceneObject& object = Create();
    // Straight to the end in the first half, then held there.
    Tweens::Move(object.GetTransform(), {10, 0, 0}, 1.0f).SetEase(Curve::Linear(0, 0, 0.5f, 1));
    // At 0.3 s the curve stands at 0.3 / 0.5 = 0.6. At 0.6 s it is past its last key and holds 1,
    // though the tween still has 0.4 s to run.
    Run(3);
    EXPECT_NEAR(object.GetTransform().Position().x, 6.0f, 1e-4f);
    Run(3);
    EXPECT_NEAR(object.GetTransform().Position().x, 10.0f, 1e-4f);
}

// One row of the loop table: a pass takes ten frames, -1 loops is endless, and finished sets both
// the expected completion count and the handle's state.
struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    int frames;
    float expectedX;
    bool finished;
};

TEST_F(CodeTweens, LoopsRestartOrComeBack) {
    // After 14 frames the second pass is 0.4 done: Restart stands at 4, Yoyo has come back to 6.
    // After 95 frames the tenth pass is half done, which is 5 in either direction. Finishing rows
    // run one frame past the nominal end, so rounding in the summed 0.1f steps cannot leave them
    // just short.
    const LoopCase cases[] = {
        {"restart, second pass", 3, LoopType::Restart, 14, 4.0f, false},
        {"restart ends at the end", 3, LoopType::Restart, 31, 10.0f, true},
        {"yoyo on the way back", 2, LoopType::Yoyo, 14, 6.0f, false},
        {"even yoyo ends at the start", 2, LoopType::Yoyo, 21, 0.0f, true},
        {"odd yoyo ends at the end", 3, LoopType::Yoyo, 31, 10.0f, true},
        {"forever never ends", -1, LoopType::Yoyo, 95, 5.0f, false},
    };
    for (const LoopCase& test : cases) {
        SceneObject& object = Create();
        int completions = 0;
        TweenHandle handle = Tweens::Move(object.GetTransform(), {10, 0, 0}, 1.0f)
                                 .SetEase(Ease::Linear)
                                 .SetLoops(test.loops, test.type)
                                 .OnComplete([&] { ++completions; });
        Run(test.frames);
        EXPECT_NEAR(object.GetTransform().Position().x, test.expectedX, 1e-3f) << test.name;
        EXPECT_EQ(completions, test.finished ? 1 : 0) << test.name;
        EXPECT_EQ(handle.IsActive(), !test.finished) << test.name;
        // An unfinished tween still refers to completions, which dies with this loop pass, so the
        // target and its tweens must go first.
        scene.Destroy(object);
    }
}

TEST_F(CodeTweens, CompletionListenerFiresOnceAndTheHandleGoesInactive) {
    SceneObject& object = Create();
    int completions = 0;
    TweenHandle handle =
        Tweens::Scale(object.GetTransform(), {2, 2, 2}, 0.3f).OnComplete([&] { ++completions; });
    Run(2);
    EXPECT_EQ(completions, 0);
    Run(5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(object.GetTransform().LocalScale(), glm::vec3(2));
    EXPECT_FALSE(handle.IsActive());
    EXPECT_FALSE(handle.Complete()) << "a spent tween cannot be completed again";
    // Has to do nothing: the five frames that follow are enough for a 0.3 s tween to finish and
    // report a second time.
    handle.Restart();
    Run(5);
    EXPECT_EQ(completions, 1) << "nor restarted";
}

TEST_F(CodeTweens, CompleteJumpsToTheEndAndKillStopsWhereItIs) {
    SceneObject& completed = Create("Completed");
    SceneObject& killed = Create("Killed");
    int completions = 0;
    TweenHandle first = Tweens::Move(completed.GetTransform(), {10, 0, 0}, 1.0f).SetDelay(5).OnComplete([&] {
        ++completions;
    });
    TweenHandle second =
        Tweens::Move(killed.GetTransform(), {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
            ++completions;
        });
    // Half a second in, first is still waiting out its 5 s delay and second is halfway, at x = 5.
    Run(5);
    EXPECT_TRUE(first.Complete()) << "also during its delay";
    second.Kill();
    EXPECT_EQ(completed.GetTransform().Position().x, 10.0f);
    EXPECT_NEAR(killed.GetTransform().Position().x, 5.0f, 1e-4f);
    // The one call comes from Complete, which reports at once; Kill reports nothing.
    EXPECT_EQ(completions, 1);
    Run(10);
    EXPECT_NEAR(killed.GetTransform().Position().x, 5.0f, 1e-4f);
    EXPECT_EQ(completions, 1);

    TweenHandle forever = Tweens::Move(killed.GetTransform(), {0, 0, 0}, 1.0f).SetLoops(-1, LoopType::Yoyo);
    Run(1);
    EXPECT_FALSE(forever.Complete()) << "an endless tween has no end to jump to";
    EXPECT_TRUE(forever.IsPlaying());
}

TEST_F(CodeTweens, KillAndCompleteByTargetReachOnlyThatObject) {
    SceneObject& jumper = Create("Jumper");
    SceneObject& other = Create("Other");
    Tweens::Move(jumper.GetTransform(), {10, 0, 0}, 1.0f);
    Tweens::Scale(jumper.GetTransform(), {3, 3, 3}, 1.0f);
    Tweens::Move(other.GetTransform(), {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Run(1);
    EXPECT_EQ(Tweens::Complete(jumper), 2);
    EXPECT_EQ(jumper.GetTransform().Position().x, 10.0f);
    EXPECT_EQ(jumper.GetTransform().LocalScale(), glm::vec3(3));
    // The completed pair is spent, so Kill counts just this new tween and stops it before a frame
    // can move jumper away from 10.
    Tweens::Move(jumper.GetTransform(), {0, 0, 0}, 1.0f);
    EXPECT_EQ(Tweens::Kill(jumper), 1);
    Run(1);
    EXPECT_EQ(jumper.GetTransform().Position().x, 10.0f);
    EXPECT_NEAR(other.GetTransform().Position().x, 2.0f, 1e-4f);
}

TEST_F(CodeTweens, RealTimeTweenRunsAtTimeScaleZeroWhileAScaledOneStandsStill) {
    SceneObject& overlay = scene.CreateObject("Overlay");
    SceneObject& walker = scene.CreateObject("Walker");
    auto& image = overlay.AddComponent<FadingImage>();
    image.alpha = 0;
    Tweens::Fade(image, 1, 0.5f).SetEase(Ease::Linear).SetIgnoreTimeScale();
    Tweens::Move(walker.GetTransform(), {10, 0, 0}, 0.5f);
    scene.GetTime().SetTimeScale(0);
    Run(2);
    // Two frames are 0.2 s of real time out of 0.5 s, so the fade has reached 0.4.
    EXPECT_NEAR(image.alpha, 0.4f, 1e-4f);
    EXPECT_EQ(walker.GetTransform().Position().x, 0.0f);
    Run(3);
    EXPECT_EQ(image.alpha, 1.0f);
    scene.GetTime().SetTimeScale(1);
    Run(5);
    EXPECT_EQ(walker.GetTransform().Position().x, 10.0f);
}

TEST_F(CodeTweens, DestroyedTargetDropsItsTweensWithoutCallingBack) {
    SceneObject& doomed = Create("Doomed");
    auto& image = doomed.AddComponent<FadingImage>();
    int completions = 0;
    TweenHandle move =
        Tweens::Move(doomed.GetTransform(), {10, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    TweenHandle fade = Tweens::Fade(image, 0, 1.0f).OnComplete([&] { ++completions; });
    Run(2);
    scene.Destroy(image);
    Run(1);
    EXPECT_FALSE(fade.IsActive()) << "a fade follows the faded component";
    EXPECT_TRUE(move.IsActive());
    scene.Destroy(doomed);
    EXPECT_FALSE(move.IsActive()) << "let go of at once, not at the end of the frame";
    // Two seconds outlast both tweens, so a listener that survived its target would be heard here.
    Run(20);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(move.Complete());
    move.Restart();
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(scene.GetSystem<TweenSystem>()->Count(), 0u);
}

TEST_F(CodeTweens, ListenersMayStartAndKillTweensWhileTheyAreCalled) {
    SceneObject& object = Create();
    std::vector<std::string> journal;
    // Declared ahead of the first listener, which captures it by reference and reads it when
    // called, after the assignment below.
    TweenHandle sibling;
    Tweens::Move(object.GetTransform(), {1, 0, 0}, 0.2f).OnComplete([&] {
        journal.push_back("first");
        sibling.Kill();
        Tweens::Move(object.GetTransform(), {2, 0, 0}, 0.2f).OnComplete([&] {
            journal.push_back("chained");
        });
    });
    sibling = Tweens::Scale(object.GetTransform(), {2, 2, 2}, 0.2f).OnComplete([&] {
        journal.push_back("sibling");
    });
    // The first two frames end both original tweens in the same step. The move was started first
    // and is reported first, in time to kill its sibling. The next two frames carry the chained
    // move from 1 to 2.
    Run(2);
    Run(2);
    EXPECT_THAT(journal, ::testing::ElementsAre("first", "chained"))
        << "the sibling finished in the same frame but was killed before it was reported";
    EXPECT_EQ(object.GetTransform().Position().x, 2.0f);
}

TEST_F(CodeTweens, JumpHopsOverTheLineAndLandsOnTheTarget) {
    SceneObject& titan = Create();
    // Height follows 4t(1 - t) times 3, with t running from 0 to 1 within a hop. Two hops share
    // one second, so a frame is 0.2 of a hop and the first one reaches 3 · 4 · 0.2 · 0.8 = 1.92.
    // The sixth frame is at the same point of the second hop.
    Tweens::Jump(titan.GetTransform(), {4, 0, 0}, 3, 2, 1.0f).SetEase(Ease::Linear);
    Run(1);
    EXPECT_NEAR(titan.GetTransform().Position().y, 3 * 4 * 0.2f * 0.8f, 1e-4f);
    Run(4);
    EXPECT_NEAR(titan.GetTransform().Position().y, 0.0f, 1e-4f) << "between the two hops";
    EXPECT_NEAR(titan.GetTransform().Position().x, 2.0f, 1e-4f);
    Run(1);
    EXPECT_GT(titan.GetTransform().Position().y, 1.0f);
    Run(4);
    EXPECT_EQ(titan.GetTransform().Position(), glm::vec3(4, 0, 0));
}

TEST_F(CodeTweens, PunchAndShakeSwingAroundTheStartAndSettleThere) {
    SceneObject& bar = Create();
    bar.GetTransform().SetLocalPosition({1, 2, 0});
    bar.GetTransform().SetLocalScale({2, 2, 2});
    Tweens::PunchScale(bar.GetTransform(), {1, 1, 0}, 1.0f, 1);
    Tweens::ShakePosition(bar.GetTransform(), {0.5f, 0.5f, 0}, 1.0f, 10);
    float largestScale = 0;
    // Nine frames stop at 0.9 s, while both effects still run. Their z strength is zero, so z must
    // keep its start value exactly.
    for (int step = 0; step < 9; ++step) {
        Run(1);
        largestScale = std::max(largestScale, bar.GetTransform().LocalScale().x);
        const glm::vec3 offset = bar.GetTransform().LocalPosition() - glm::vec3(1, 2, 0);
        EXPECT_LE(std::abs(offset.x), 0.5f);
        EXPECT_LE(std::abs(offset.y), 0.5f);
        EXPECT_EQ(offset.z, 0.0f);
        EXPECT_EQ(bar.GetTransform().LocalScale().z, 2.0f);
    }
    EXPECT_GT(largestScale, 2.3f);
    EXPECT_NE(bar.GetTransform().LocalPosition(), glm::vec3(1, 2, 0)) << "a shake moves";
    Run(2);
    EXPECT_EQ(bar.GetTransform().LocalScale(), glm::vec3(2, 2, 2));
    EXPECT_EQ(bar.GetTransform().LocalPosition(), glm::vec3(1, 2, 0));
}

TEST_F(CodeTweens, RotationsTakeTheShortWayOrTurnByDegrees) {
    SceneObject& model = Create();
    Tweens::Rotate(model.GetTransform(), RotationFromEulerDegrees({0, 90, 0}), 1.0f).SetEase(Ease::Linear);
    Run(5);
    EXPECT_NEAR(EulerDegreesFromRotation(model.GetTransform().Rotation()).y, 45.0f, 1e-2f);
    Run(5);

    TweenSettings spin;
    spin.type = TweenType::LocalRotate;
    // As rotations, 0 and 360 degrees are the same, so going the short way would not move at all;
    // a relative turn in degrees keeps the full circle.
    spin.relative = true;
    spin.to = {0, 360, 0};
    spin.ease = Ease::Linear;
    Tweens::Start(model, spin);
    Run(5);
    // 270 degrees reads back as -90, so the sign is dropped.
    EXPECT_NEAR(std::abs(EulerDegreesFromRotation(model.GetTransform().Rotation()).y), 90.0f, 1e-2f)
        << "90 + 180: half a full turn";
    Run(5);
    EXPECT_NEAR(EulerDegreesFromRotation(model.GetTransform().Rotation()).y, 90.0f, 1e-2f);
}

TEST_F(CodeTweens, RelativeAndFromValuesAreTakenWhenThePassBegins) {
    SceneObject& object = Create();
    object.GetTransform().SetPosition({1, 0, 0});
    Tweens::Move(object.GetTransform(), {2, 0, 0}, 0.5f).SetRelative().SetDelay(0.2f);
    Run(1);
    object.GetTransform().SetPosition({5, 0, 0}); // moved during the delay: the offset applies from here
    Run(10);
    // 5 + 2 = 7; an offset fixed at the call would have given 1 + 2 = 3.
    EXPECT_EQ(object.GetTransform().Position().x, 7.0f);

    auto& image = object.AddComponent<FadingImage>();
    Tweens::Fade(image, 1, 1.0f).SetFrom(0.0f).SetDelay(1);
    // The alpha was 1 and the delay has 0.9 s left, so a zero here can come only from the from
    // value.
    Run(1);
    EXPECT_EQ(image.alpha, 0.0f) << "a from value shows while the delay runs";
}

TEST_F(CodeTweens, FadeNeedsAComponentToFade) {
    // Implements Fadeable without being a Component, so the tween has no scene object to belong
    // to.
    struct LooseFadeable : Fadeable {
        float Alpha() const override { return 1; }
        void SetAlpha(float) override {}
    } loose;
    ScopedLogCapture log;
    EXPECT_FALSE(Tweens::Fade(loose, 0, 1).IsActive());
    EXPECT_TRUE(log.Contains("a fade needs a Fadeable that is a component"));

    // Built without the fixture, so AddTweenSystem was not called for it.
    Scene bare("bare");
    SceneObject& object = bare.CreateObject("Lonely");
    EXPECT_FALSE(Tweens::Move(object.GetTransform(), {1, 1, 1}, 1).IsActive());
    EXPECT_TRUE(log.Contains("no tween system in scene \"bare\""));
}

} // namespace
} // namespace floorbound
