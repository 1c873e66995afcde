/*
 * Drives Timer and GameTimer with scene frames of 0.25 seconds and asks for their state in
 * between. Time moves only through RunFrame, so each expected value follows from the number of
 * frames run since Start.
 */
#include "GameWorld.h"

#include <gtest/gtest.h>

namespace floorbound {
namespace {

using testing::GameWorld;
using testing::ScratchFolder;

struct TimerClock : ::testing::Test {
    ScratchFolder folder;
    GameWorld world{folder.Path()};
    GameController& controller = world.AddGame();
    void SetUp() override { world.scene.RunFrame(0.25f); }
};

TEST_F(TimerClock, ATimerIsDoneOnlyOnceItsEndHasPassedAndStaysDoneUntilRestarted) {
    Timer timer(1, true);
    EXPECT_TRUE(timer.IsDone()) << "not started, it answers what it was built with";
    EXPECT_FALSE(Timer(1).IsDone());
    EXPECT_FALSE(timer.IsRunning());

    timer.Start();
    EXPECT_FALSE(timer.IsDone());
    EXPECT_TRUE(timer.IsRunning());
    world.scene.RunFrame(0.25f);
    world.scene.RunFrame(0.25f);
    EXPECT_FLOAT_EQ(static_cast<float>(timer), 0.5f);
    EXPECT_EQ(timer.ToString(2, " s"), "0.50 s");
    world.scene.RunFrame(0.25f);
    world.scene.RunFrame(0.25f);
    // Four frames make exactly 1.0, equal to the duration, and the timer needs more than that; the
    // fifth frame, at 1.25, ends it.
    EXPECT_FALSE(timer.IsDone()) << "the end itself has not passed";
    world.scene.RunFrame(0.25f);
    EXPECT_TRUE(static_cast<bool>(timer));
    EXPECT_FLOAT_EQ(timer.LerpValue(), 1);
    EXPECT_TRUE(timer.IsRunning()) << "running until stopped";

    // Restarts the timer with a length for this run alone, so duration keeps its 1.
    timer.StartOnce(3);
    EXPECT_FALSE(timer.IsDone());
    EXPECT_FLOAT_EQ(timer.duration, 1);
    timer.Stop();
    EXPECT_TRUE(timer.IsDone()) << "stopped, it answers notStartedValue again";
    EXPECT_FLOAT_EQ(timer.LerpValue(), 0);
}

TEST_F(TimerClock, AGameTimerStandsStillWhileTheGameIsPaused) {
    GameTimer timer(1);
    timer.Start();
    controller.PauseGame();
    // Twenty frames are 5 seconds, far beyond the timer's 1, so only the pause can keep it from
    // being done.
    for (int index = 0; index < 20; ++index) {
        world.scene.RunFrame(0.25f);
    }
    EXPECT_FALSE(timer.IsDone());
    controller.UnpauseGame();
    for (int index = 0; index < 5; ++index) {
        world.scene.RunFrame(0.25f);
    }
    EXPECT_TRUE(timer.IsDone());
}

} // namespace
} // namespace floorbound
