/*
 * Drives the run loop through its public calls and records the events it raises as short strings,
 * so that one list shows both what was announced and in which order. Coins gathered in a run stay
 * apart from the purse, which starts at 100, until the run ends. The remaining tests cover
 * pausing, quitting and repeated initialisation.
 */
#include "LevelWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace floorbound {
namespace {

using ::testing::ElementsAre;
using testing::LevelWorld;

class RunLoop : public LevelWorld {
protected:
    RunLoop() {
        WriteRoom("test/empty");
        // The room has to be on disk before this call loads the content, and the listeners can
        // only be added after it, because the gameloop pointer is null until then.
        Start();
        worldData.levelTemplates = Rooms({"test/empty"});
        gameloop->OnRunEnd.AddListener(
            [this](bool forced) { journal.push_back(forced ? "end forced" : "end"); });
        gameloop->OnRunCancelled.AddListener([this] { journal.push_back("cancelled"); });
        gameloop->OnCurrencyChanged.AddListener(
            [this](BigValue total) { journal.push_back("coins " + std::to_string(total.ToInt())); });
        world.currencies.SoftCurrency().AddSoftCurrency(BigValue(100));
    }
    std::vector<std::string> journal;
};

TEST_F(RunLoop, EndingARunPaysItsCoinsIntoThePurseOnce) {
    gameloop->StartGame();
    gameloop->CurrencyEarned(BigValue(30));
    gameloop->EndRun();
    // The second call still announces a zero total and an end, but the run's 30 coins were already
    // moved, so the purse stays at 130.
    gameloop->EndRun();
    EXPECT_EQ(Purse(), 130);
    EXPECT_EQ(RunCoins(), 0);
    EXPECT_EQ(gameloop->CurrentRunCurrency().CoreExponent(), 0);
    EXPECT_THAT(journal, ElementsAre("coins 30", "coins 0", "end", "coins 0", "end"));
}

TEST_F(RunLoop, QuittingARunDropsItsCoins) {
    gameloop->StartGame();
    gameloop->CurrencyEarned(BigValue(30));
    gameloop->CancelRun();
    EXPECT_EQ(Purse(), 100);
    EXPECT_EQ(RunCoins(), 0);
    EXPECT_THAT(journal, ElementsAre("coins 30", "coins 0", "cancelled", "end forced"));
}

TEST_F(RunLoop, PauseFreezesTimeUntilOneUnpause) {
    gameloop->Pause();
    gameloop->Pause();
    EXPECT_EQ(world.scene.GetTime().TimeScale(), 0);
    gameloop->Unpause();
    EXPECT_EQ(world.scene.GetTime().TimeScale(), 1);
}

TEST_F(RunLoop, QuittingTheApplicationIsAnnouncedOnlyWhileALevelIsLoaded) {
    int quits = 0;
    gameloop->OnAppQuit.AddListener([&quits] { ++quits; });
    world.scene.onApplicationQuit.Invoke();
    EXPECT_EQ(quits, 0) << "no level before the first run";
    gameloop->StartGame();
    world.scene.onApplicationQuit.Invoke();
    EXPECT_EQ(quits, 1);
}

TEST_F(RunLoop, ARestartDoesNotDoubleTheLevelControllersListeners) {
    // Start has already initialised the level controller once. A doubled listener would build the
    // room twice and leave two entries in the clears list.
    levels->Initialize(world.controller);
    gameloop->StartGame();
    EXPECT_EQ(clears.size(), 1u) << "the room was built once";
}

} // namespace
} // namespace floorbound
