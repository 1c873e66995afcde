/*
 * Checks how coroutine routines on a component wait, resume and end. StartRoutine runs a body at
 * once up to its first wait, and RunFrame later resumes it when that wait is over. The routines
 * leave their traces in the waiter's journal and tick counter, so the tests can tell in which
 * frame something happened. Stopping by handle, by deactivation, by destruction, from inside the
 * routine and by an exception are all covered.
 */
#include "engine/core/EngineLog.h"
#include "engine/scene/Scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace floorbound {
namespace {

using ::testing::ElementsAre;

// Coarse on purpose of easy counting: a wait of 0.25 s ends in the third frame, as 0.2 is too
// little and 0.3 enough.
constexpr float frame = 0.1f;

class Waiter : public Component {
public:
    std::vector<std::string> journal;

    Routine WaitScaled(float seconds) {
        journal.push_back("begin");
        co_await Seconds(seconds);
        journal.push_back("scaled at frame " + std::to_string(GetTime().FrameCount()));
    }
    Routine WaitReal(float seconds) {
        co_await RealSeconds(seconds);
        journal.push_back("real at frame " + std::to_string(GetTime().FrameCount()));
    }
    // Counts down by each frame's scaled time instead of waiting for a point in time, so it can
    // end a frame later than Seconds would.
    Routine WaitFrameTime(float seconds) {
        co_await WaitForScaledTime(seconds);
        journal.push_back("frame time at frame " + std::to_string(GetTime().FrameCount()));
    }
    Routine Child() {
        journal.push_back("child begin");
        co_await NextFrame();
        journal.push_back("child end");
    }
    // The awaited child runs as part of this routine: its first lines run at once, and this body
    // goes on in the same frame in which the child ends. The condition is then polled until a test
    // sets the flag.
    Routine Parent() {
        co_await Child();
        journal.push_back("parent after child");
        co_await Until([this] { return flag; });
        journal.push_back("flag seen");
    }
    // Ticks once on starting and once per frame after that; the counts expected by the tests rest
    // on this.
    Routine Forever() {
        while (true) {
            ++ticks;
            co_await NextFrame();
        }
    }
    Routine Throwing() {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
    // Stopping from inside does not cut the body off on the spot. It runs on to its next wait and
    // is not resumed from there, so the last entry is not written.
    Routine StopsItself() {
        journal.push_back("before stop");
        StopAllRoutines();
        co_await NextFrame();
        journal.push_back("after stop");
    }
    // Stops `other` when its frame is freed, as a local whose destructor ends a routine does.
    Routine StopsOtherWhenFreed(RoutineHandle other) {
        struct StopOnExit {
            Waiter& waiter;
            RoutineHandle other;
            // Runs while another StopRoutine call is freeing this frame, so stopping has to
            // tolerate being entered again.
            ~StopOnExit() { waiter.StopRoutine(other); }
        } stopOnExit{*this, other};
        while (true) {
            co_await NextFrame();
        }
    }
    // The step count in each entry shows whether two waits were resumed in the same step.
    Routine FixedSteps() {
        for (int step = 0; step < 3; ++step) {
            co_await NextFixedStep();
            journal.push_back("fixed " + std::to_string(GetTime().FixedStepCount()));
        }
    }

    bool flag = false;
    int ticks = 0;
};

struct RoutineFixture : ::testing::Test {
    Scene scene{"test"};
    // Needs the scene, which is therefore declared first: members are initialised in declaration
    // order.
    Waiter& waiter = scene.CreateObject("Waiter").AddComponent<Waiter>();
    void Frames(int count) {
        for (int index = 0; index < count; ++index) {
            scene.RunFrame(frame);
        }
    }
};

TEST_F(RoutineFixture, ScaledWaitsStandStillAtTimeScaleZeroAndRealWaitsDoNot) {
    scene.GetTime().SetTimeScale(0);
    waiter.StartRoutine(waiter.WaitScaled(0.25f));
    waiter.StartRoutine(waiter.WaitReal(0.25f));
    waiter.StartRoutine(waiter.WaitFrameTime(0.25f));
    // Real time here is the unscaled length passed to RunFrame, not the wall clock, so the real
    // wait ends at frame 3 however fast the test runs.
    Frames(10);
    EXPECT_THAT(waiter.journal, ElementsAre("begin", "real at frame 3"));

    scene.GetTime().SetTimeScale(1);
    Frames(10);
    // Scaled time reaches 0.3 >= 0.25 at frame 13; the frame-time remainder drops below 0 at frame 13 too.
    EXPECT_THAT(waiter.journal,
                ElementsAre("begin", "real at frame 3", "scaled at frame 13", "frame time at frame 13"));
}

TEST_F(RoutineFixture, FrameTimeWaitStartsCountingOnTheNextFrameAndNeedsARemainderBelowZero) {
    // 0.2f is exactly twice 0.1f, so after two frames the remainder is exactly 0, the border case
    // that must keep waiting.
    waiter.StartRoutine(waiter.WaitFrameTime(0.2f));
    Frames(2);
    EXPECT_TRUE(waiter.journal.empty()) << "0.2 - 0.1 - 0.1 is not below 0 yet";
    Frames(1);
    EXPECT_THAT(waiter.journal, ElementsAre("frame time at frame 3"));
}

TEST_F(RoutineFixture, AwaitingARoutineRunsItToTheEndFirst) {
    waiter.StartRoutine(waiter.Parent());
    EXPECT_THAT(waiter.journal, ElementsAre("child begin"));
    Frames(1);
    EXPECT_THAT(waiter.journal, ElementsAre("child begin", "child end", "parent after child"));
    Frames(3);
    waiter.flag = true;
    Frames(1);
    EXPECT_EQ(waiter.journal.back(), "flag seen");
    EXPECT_EQ(scene.Routines().Count(), 0u);
}

TEST_F(RoutineFixture, StoppingOneAllOrByDestructionOrDeactivation) {
    const RoutineHandle first = waiter.StartRoutine(waiter.Forever());
    waiter.StartRoutine(waiter.Forever());
    Frames(2);
    // Each routine ticked once on starting and once in each of two frames: 2 + 2 * 2 = 6. With one
    // stopped, the next frame adds a single tick.
    EXPECT_EQ(waiter.ticks, 2 + 4);
    waiter.StopRoutine(first);
    Frames(1);
    EXPECT_EQ(waiter.ticks, 7);

    waiter.Object().SetActive(false);
    EXPECT_EQ(scene.Routines().Count(), 0u) << "deactivation stops an object's routines";
    waiter.Object().SetActive(true);
    waiter.StartRoutine(waiter.Forever());
    scene.Destroy(waiter.Object());
    EXPECT_EQ(scene.Routines().Count(), 0u) << "destruction stops them at once";
    // Carries out the deletion, after which the fixture's waiter reference must not be used.
    Frames(1);
}

// Freed routines are reused (their frames and slots); what a freed frame stops on the way out still
// stops, and a handle of a finished routine never names the one that took its place.
TEST_F(RoutineFixture, FreedRoutinesAreReusedAndWhatTheirFramesStopOnTheWayOutStops) {
    const RoutineHandle counting = waiter.StartRoutine(waiter.Forever());
    const RoutineHandle stopper = waiter.StartRoutine(waiter.StopsOtherWhenFreed(counting));
    Frames(1);
    EXPECT_EQ(waiter.ticks, 2);
    // Frees the stopper's frame, whose local then stops the counting routine, so one call ends
    // both.
    waiter.StopRoutine(stopper);
    EXPECT_EQ(scene.Routines().Count(), 0u) << "the freed frame stopped the counting routine";
    Frames(2);
    EXPECT_EQ(waiter.ticks, 2);

    for (int round = 0; round < 3; ++round) {
        const RoutineHandle again = waiter.StartRoutine(waiter.Forever());
        EXPECT_NE(again, counting);
        // Both handles are stale by now. Even if the new routine sits in a reused slot, stopping
        // them must leave it running.
        waiter.StopRoutine(counting);
        waiter.StopRoutine(stopper);
        Frames(1);
        EXPECT_TRUE(scene.Routines().IsRunning(again)) << "round " << round;
        waiter.StopRoutine(again);
        EXPECT_FALSE(scene.Routines().IsRunning(again));
    }
    // Each round adds one tick on starting and one for its frame: 2 + 3 * 2 = 8.
    EXPECT_EQ(waiter.ticks, 2 + 3 * 2);
}

TEST_F(RoutineFixture, ARoutineThatStopsItselfEndsAtItsNextWait) {
    waiter.StartRoutine(waiter.StopsItself());
    Frames(2);
    EXPECT_THAT(waiter.journal, ElementsAre("before stop"));
}

TEST_F(RoutineFixture, AnExceptionEndsOnlyThatRoutineAndIsLogged) {
    ScopedLogCapture log;
    waiter.StartRoutine(waiter.Throwing());
    waiter.StartRoutine(waiter.Forever());
    Frames(3);
    EXPECT_TRUE(log.Contains("boom"));
    // One tick on starting plus three frames: the other routine's exception costs this one
    // nothing.
    EXPECT_EQ(waiter.ticks, 4);
}

TEST_F(RoutineFixture, FixedStepWaitsResumeOncePerFixedStep) {
    waiter.StartRoutine(waiter.FixedSteps());
    // 0.05 s holds two steps of 0.02 s, so the third wait stays pending; time scale 0 then keeps
    // further steps from coming.
    scene.RunFrame(0.05f); // two fixed steps are due
    EXPECT_THAT(waiter.journal, ElementsAre("fixed 1", "fixed 2"));
    scene.GetTime().SetTimeScale(0);
    Frames(5);
    EXPECT_EQ(waiter.journal.size(), 2u);
}

TEST_F(RoutineFixture, StartingOnAnInactiveObjectIsRefused) {
    ScopedLogCapture log;
    waiter.Object().SetActive(false);
    // A refused start returns a handle that tests as false, besides the log entry.
    EXPECT_FALSE(waiter.StartRoutine(waiter.Forever()));
    EXPECT_TRUE(log.Contains("inactive"));
}

} // namespace
} // namespace floorbound
