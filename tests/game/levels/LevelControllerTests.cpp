/*
 * Plays runs of the level controller over small rooms written as JSON and checks which room is
 * built, when it counts as cleared, what is paid and which enemy is found closest. Tests write
 * their rooms, call Start to load and wire them, fill worldData and then start the run. The order
 * matters: Rooms looks names up in the loaded content, and StartGame builds the first room at
 * once. LevelEnd is called directly in place of a walk through the gateway.
 */
#include "LevelWorld.h"

#include "engine/core/DevLog.h"
#include "engine/core/EngineLog.h"
#include "game/levels/Gateway.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

namespace floorbound {
namespace {

using ::testing::ElementsAre;
using testing::LevelWorld;

TEST_F(LevelWorld, AnEmptyRoomIsClearedAtOnceAndItsGatewayOpens) {
    WriteRoom("test/empty");
    Start();
    worldData.levelTemplates = Rooms({"test/empty"});
    gameloop->StartGame();
    EXPECT_EQ(RoomName(), "test/empty");
    // The event comes during StartGame, with no frame run; its flag is false because there was no
    // enemy to kill.
    EXPECT_THAT(clears, ElementsAre(false));
    EXPECT_TRUE(GatewayOpen());
}

TEST_F(LevelWorld, TheLastEnemyClearsTheRoomOnlyWhileTheCharacterLives) {
    WriteRoom("test/two_enemies", EnemyAt(-2, 10) + ", " + EnemyAt(2, 12));
    Start();
    worldData.levelTemplates = Rooms({"test/two_enemies"});
    // Both cases share one world, so the recorded clears and the alive flag are reset at the top
    // and the run is cancelled at the bottom.
    for (const bool characterAlive : {true, false}) {
        SCOPED_TRACE(characterAlive ? "character alive" : "character dead");
        clears.clear();
        character->alive = true;
        gameloop->StartGame();
        ASSERT_EQ(levels->ActiveEnemyCount(), 2);
        EXPECT_FALSE(GatewayOpen());
        levels->activeEnemies.front()->DoDamage(100, nullptr, false);
        EXPECT_TRUE(clears.empty()) << "one enemy is still standing";
        // Set between the two deaths, so the character's state at the last one decides whether the
        // room clears.
        character->alive = characterAlive;
        KillAll();
        EXPECT_EQ(levels->ActiveEnemyCount(), 0);
        EXPECT_EQ(clears, characterAlive ? std::vector<bool>{true} : std::vector<bool>{});
        EXPECT_EQ(GatewayOpen(), characterAlive);
        EXPECT_EQ(levels->expectedEndCurrency.ToFloat(), 10) << "both kills are counted either way";
        gameloop->CancelRun();
    }
}

TEST_F(LevelWorld, AnEnemyReportedTwiceDoesNotClearTheRoomAgain) {
    WriteRoom("test/one_enemy", EnemyAt(0, 10));
    Start();
    worldData.levelTemplates = Rooms({"test/one_enemy"});
    gameloop->StartGame();
    // Taken once before the reports, so both name the same enemy. No damage is dealt; the report
    // is made directly.
    Enemy& enemy = *levels->activeEnemies.front();
    levels->EnemyDestroyed(enemy);
    levels->EnemyDestroyed(enemy);
    EXPECT_THAT(clears, ElementsAre(true));
}

TEST_F(LevelWorld, LeavingPaysTheRoomsRemainingCoinsOnceAndRaisesTheBestFloor) {
    WriteRoom("test/two_enemies", EnemyAt(-2, 10) + ", " + EnemyAt(2, 12));
    Start();
    worldData.levelTemplates = Rooms({"test/two_enemies"});
    world.saveGame.SetInt("HighestFloor", 1);
    std::vector<double> runTotals;
    gameloop->OnCurrencyChanged.AddListener(
        [&runTotals](BigValue total) { runTotals.push_back(total.ToFloat()); });
    std::vector<std::string> phases;
    gameloop->OnLevelExit.AddListener([&phases] { phases.push_back("exit"); });
    gameloop->OnLevelStart.AddListener([&phases] { phases.push_back("start"); });

    gameloop->StartGame();
    KillAll();
    // Takes 4 of the 10 coins the two kills are worth, so the exit still owes 10 - 4 = 6.
    gameloop->CurrencyEarned(BigValue(4));
    levels->LevelEnd();
    EXPECT_EQ(RunCoins(), 10) << "4 picked up, 6 paid at the exit";
    EXPECT_EQ(levels->currentLevel, 2);
    EXPECT_EQ(world.saveGame.GetInt("HighestFloor", 0), 2);
    EXPECT_TRUE(levels->NewHighScoreReached());
    EXPECT_THAT(phases, ElementsAre("start", "exit", "start"));

    // The next room is left with nothing killed: nothing more is paid.
    levels->LevelEnd();
    // Nothing is announced for this exit either: the list of totals below has no second 10. The
    // floor record still moves on to 3.
    EXPECT_EQ(RunCoins(), 10);
    EXPECT_EQ(world.saveGame.GetInt("HighestFloor", 0), 3);

    // Moves the run's 10 coins to the purse and empties the run total, which adds the closing 0 to
    // the announced totals.
    gameloop->EndRun();
    EXPECT_EQ(Purse(), 10);
    EXPECT_EQ(RunCoins(), 0);
    EXPECT_THAT(runTotals, ElementsAre(4, 10, 0));
}

TEST_F(LevelWorld, AReturnToAnEarlierFloorKeepsTheBestFloor) {
    WriteRoom("test/empty");
    Start();
    worldData.levelTemplates = Rooms({"test/empty"});
    // Leaving floor 1 leads to floor 2, which is below the stored 5.
    world.saveGame.SetInt("HighestFloor", 5);
    gameloop->StartGame();
    levels->LevelEnd();
    EXPECT_EQ(world.saveGame.GetInt("HighestFloor", 0), 5);
    EXPECT_FALSE(levels->NewHighScoreReached());
}

TEST_F(LevelWorld, ClosestEnemyTakesTheNearestInSightAndTheExceptQuerySkipsTheRayTest) {
    // The nearest enemy stands behind a wall; the other one is in the open.
    WriteRoom("test/walled", WallAt(0, 5, 4) + ", " + EnemyAt(0, 8) + ", " + EnemyAt(5, 9));
    Start();
    worldData.levelTemplates = Rooms({"test/walled"});
    gameloop->StartGame();
    Enemy* hidden = EnemyNear(0, 8);
    Enemy* open = EnemyNear(5, 9);
    ASSERT_TRUE(hidden && open);
    // From here the hidden enemy is at squared distance 0 + 1 + 64 = 65 and the open one at 25 + 1
    // + 81 = 107. The wall covers x -2 to 2 at z 4.5 to 5.5, where the ray to the open enemy is
    // already at x 2.5 or more.
    const glm::vec3 from(0, 1, 0);

    EXPECT_EQ(levels->GetClosestEnemy(from), open);
    EXPECT_EQ(levels->GetClosestEnemyExcept(from, nullptr), hidden);
    EXPECT_EQ(levels->GetClosestEnemyExcept(from, hidden), open);
    // This is 107, so the limits tried are 107.5 and 106.5. Compared with the plain distance,
    // about 10.3, both would let the enemy through.
    const float openSquared = glm::dot(open->Position() - from, open->Position() - from);
    EXPECT_EQ(levels->GetClosestEnemyExcept(from, hidden, openSquared + 0.5f), open);
    EXPECT_EQ(levels->GetClosestEnemyExcept(from, hidden, openSquared - 0.5f), nullptr)
        << "the limit is compared with the squared distance";

    open->DoDamage(100, nullptr, false);
    EXPECT_EQ(levels->GetClosestEnemy(from), nullptr) << "only the hidden enemy is left";
}

TEST_F(LevelWorld, AnEnemyWhoseColliderTheRayMissesIsInSightWhenAnotherEnemyIsFirstOnTheRay) {
    // The ray towards the nearer enemy passes through its spot, where it has no collider, and runs on to
    // the far enemy's body well beyond it.
    WriteRoom("test/hollow", R"({"name": "Hollow", "layer": 12, "position": [0, 1, 6],
                                  "components": [{"type": "Enemy", "health": 10}]}, )" +
                                 EnemyAt(0, 14));
    Start();
    worldData.levelTemplates = Rooms({"test/hollow"});
    gameloop->StartGame();
    Enemy* hollow = levels->activeEnemies.front().Get();
    ASSERT_EQ(hollow->Position(), glm::vec3(0, 1, 6));
    // The ray runs level at height 1 through the hollow enemy's spot and into the far body at z
    // 14. The first thing hit is an enemy, though not the one aimed at, and that is enough for
    // sight.
    EXPECT_EQ(levels->GetClosestEnemy({0, 1, 0}), hollow);
}

TEST_F(LevelWorld, AStepsClosestEnemySearchIsSharedUntilTheNextStepOrTheDeathOfWhatItFound) {
    WriteRoom("test/walled", WallAt(0, 5, 4) + ", " + EnemyAt(5, 9) + ", " + EnemyAt(-8, 8));
    Start();
    worldData.levelTemplates = Rooms({"test/walled"});
    gameloop->StartGame();
    Enemy* nearer = EnemyNear(5, 9);
    Enemy* farther = EnemyNear(-8, 8);
    ASSERT_TRUE(nearer && farther);
    const glm::vec3 from(0, 1, 0);

    EXPECT_EQ(levels->ClosestEnemyThisStep(from), nearer) << "no search yet this step: it searches";
    // Puts the enemy behind the wall, at squared distance 65 instead of 107. A fresh search can no
    // longer see it and must give the other one, at 129, which tells a shared answer from a new
    // one.
    nearer->GetTransform().SetPosition({0, 0, 8});
    EXPECT_EQ(levels->ClosestEnemyThisStep(from), nearer) << "the step's answer, not a search of its own";
    EXPECT_EQ(levels->GetClosestEnemy(from), farther) << "the aim's own query searches every time";
    EXPECT_EQ(levels->ClosestEnemyThisStep(from), farther) << "and the latest search is the one shared";

    // Back in the open, so that a new search gives a different answer from the one last shared.
    // The two frames are there to let a physics step pass.
    nearer->GetTransform().SetPosition({5, 0, 9});
    RunFrames(2);
    EXPECT_EQ(levels->ClosestEnemyThisStep(from), nearer) << "a new physics step searches anew";
    nearer->DoDamage(100, nullptr, false);
    EXPECT_EQ(levels->ClosestEnemyThisStep(from), farther) << "the enemy it found died this step";
}

TEST_F(LevelWorld, BossRoomsComeInListOrderAndEachRunStartsAtTheFirst) {
    for (const char* name : {"test/boss_0", "test/boss_1", "test/boss_2", "test/plain"}) {
        WriteRoom(name);
    }
    Start();
    worldData.levelTemplates = Rooms({"test/plain"});
    worldData.bossTemplates = Rooms({"test/boss_0", "test/boss_1", "test/boss_2"});
    // An interval of 1 makes levels 2 to 5 boss levels, one more than there are boss rooms, so the
    // list has to wrap round to its start.
    worldData.bossInterval = 1;
    worldData.treasureRooms = {3};
    worldData.treasureTemplates = Rooms({"test/plain"});

    std::vector<std::string> rooms;
    gameloop->StartGame();
    for (int level = 1; level <= 5; ++level) {
        rooms.push_back(RoomName());
        levels->LevelEnd();
    }
    EXPECT_THAT(rooms, ElementsAre("test/plain", "test/boss_0", "test/boss_1", "test/boss_2", "test/boss_0"))
        << "level 3 is a treasure level too, and a boss level wins";
    gameloop->EndRun();
    // The last run went on to level 6, past the first boss room. Had its place in the list been
    // kept, level 2 here would not get test/boss_0.
    gameloop->StartGame();
    levels->LevelEnd();
    EXPECT_EQ(RoomName(), "test/boss_0");
    EXPECT_TRUE(levels->IsBossLevel());
}

TEST_F(LevelWorld, ForcedRoomsWinInTheirOrder) {
    for (const char* name : {"test/boss", "test/test", "test/first", "test/plain"}) {
        WriteRoom(name);
    }
    Start();
    worldData.levelTemplates = Rooms({"test/plain"});
    worldData.bossTemplates = Rooms({"test/boss"});
    worldData.bossInterval = 2;
    // Set before StartGame, which builds level 1. It applies to that level alone: level 3 gets the
    // plain room again.
    levels->forceFirstLevel = true;
    levels->firstLevelTemplate = TemplateRef(content.FindTemplate("test/first"));

    std::vector<std::string> rooms;
    gameloop->StartGame();
    for (int level = 1; level <= 3; ++level) {
        rooms.push_back(RoomName());
        levels->LevelEnd();
    }
    EXPECT_THAT(rooms, ElementsAre("test/first", "test/boss", "test/plain"));
    // The loop has left the run on level 4, whose room is already built, so the flag takes effect
    // with the next LevelEnd.
    levels->forceTestLevel = true;
    levels->testLevelTemplate = TemplateRef(content.FindTemplate("test/test"));
    levels->LevelEnd();
    EXPECT_EQ(RoomName(), "test/test") << "level 5 would be a boss level";
}

TEST_F(LevelWorld, ARoomNeverComesAgainWithinThreeChoicesNorBeforeItsMinimumLevel) {
    WriteRoom("test/room_a");
    WriteRoom("test/room_b");
    WriteRoom("test/room_c");
    // The other three rooms are just enough to fill three levels without a repeat. This one has a
    // minimum of 3 and is expected on level 4 at the earliest.
    WriteRoom("test/room_late", "", 3);
    Start();
    worldData.levelTemplates = Rooms({"test/room_a", "test/room_b", "test/room_c", "test/room_late"});

    std::vector<std::string> rooms;
    for (int run = 0; run < 6; ++run) {
        gameloop->StartGame();
        for (int level = 1; level <= 12; ++level) {
            rooms.push_back(RoomName());
            if (level <= 3) {
                EXPECT_NE(RoomName(), "test/room_late") << "run " << run << ", level " << level;
            }
            // The next room is chosen one attempt a frame; the room being played is never chosen again.
            const int playing = levels->nextRoomIndex;
            // The room is left only once nextRoomIndex has moved off the one in play. The bound of
            // 101 matches the attempt at which a room is taken regardless.
            for (int frame = 0; frame < 101 && levels->nextRoomIndex == playing; ++frame) {
                RunFrames(1);
            }
            levels->LevelEnd();
        }
        // Looks only at this run's 12 names, in windows of three starting at levels 1 to 10. A set
        // drops duplicates, so a size of 3 means no repeat.
        for (std::size_t index = rooms.size() - 12; index + 2 < rooms.size(); ++index) {
            EXPECT_EQ(std::set<std::string>(rooms.begin() + index, rooms.begin() + index + 3).size(), 3u)
                << "levels " << index % 12 + 1 << " to " << index % 12 + 3 << " of run " << run;
        }
        gameloop->EndRun();
    }
    EXPECT_EQ(std::set<std::string>(rooms.begin(), rooms.end()).size(), 4u)
        << "every room comes at some point";
}

TEST_F(LevelWorld, WithNoRoomToChooseTheHundredAndFirstAttemptTakesOneAnywayWithAWarning) {
    WriteRoom("test/only");
    Start();
    worldData.levelTemplates = Rooms({"test/only"});
    DevLog::SetEnabled(true);
    ScopedLogCapture log;
    gameloop->StartGame();
    // With one attempt a frame, 99 frames must pass without the warning, and the two after them
    // reach attempt 101.
    RunFrames(99);
    EXPECT_FALSE(log.Contains("Exceeded Tries To Choose Next Level"));
    RunFrames(2);
    EXPECT_TRUE(
        log.Contains("<b>Exceeded Tries To Choose Next Level</b>: Either no available rooms, or level "
                     "requirement not met"));
    levels->LevelEnd();
    EXPECT_EQ(RoomName(), "test/only");
}

TEST_F(LevelWorld, EnemiesAreEnabledHalfASecondOfGameTimeAfterTheRoomIsBuilt) {
    WriteRoom("test/one_enemy", EnemyAt(0, 10));
    Start();
    worldData.levelTemplates = Rooms({"test/one_enemy"});
    gameloop->StartGame();
    EXPECT_FALSE(levels->EnemiesEnabled());
    gameloop->Pause();
    // A full second, twice the delay, passes while the game is paused.
    RunFrames(60);
    EXPECT_FALSE(levels->EnemiesEnabled()) << "the delay runs on game time";
    gameloop->Unpause();
    // These 25 frames are about 0.42 seconds, and the 10 after them make it about 0.58: five
    // frames either side of the half second.
    RunFrames(25);
    EXPECT_FALSE(levels->EnemiesEnabled());
    RunFrames(10);
    EXPECT_TRUE(levels->EnemiesEnabled());
}

TEST_F(LevelWorld, EachRoomIsBakedForNavigationWhenItIsBuilt) {
    WriteRoom("test/one_enemy", EnemyAt(0, 10));
    Start();
    worldData.levelTemplates = Rooms({"test/one_enemy"});
    NavigationWorld& navigation = *world.scene.GetSystem<NavigationWorld>();
    EXPECT_FALSE(navigation.HasMesh());
    gameloop->StartGame();
    EXPECT_TRUE(navigation.HasMesh());
    EXPECT_TRUE(navigation.SamplePosition(glm::vec3(0, 0, 10), 0.5f)) << "the room's floor is walkable";
    // The floor is 24 long and centred at z 10, so it ends at z 22, far short of this point.
    EXPECT_FALSE(navigation.SamplePosition(glm::vec3(0, 0, 40), 0.5f));
}

TEST_F(LevelWorld, TutorialRoomsComeInOrderOnTheirOwnCounter) {
    WriteRoom("test/tutorial_walk");
    WriteRoom("test/tutorial_fight", EnemyAt(0, 10));
    WriteRoom("test/plain");
    Start();
    worldData.levelTemplates = Rooms({"test/plain"});
    worldData.tutorialLevelTemplates = Rooms({"test/tutorial_walk", "test/tutorial_fight"});
    levels->SetTutorialMode();
    gameloop->StartGame();
    EXPECT_EQ(RoomName(), "test/tutorial_walk");
    EXPECT_THAT(clears, ElementsAre(false));
    levels->LevelEnd();
    EXPECT_EQ(RoomName(), "test/tutorial_fight");
    EXPECT_EQ(levels->tutorialLevel, 2);
    EXPECT_EQ(levels->currentLevel, 1) << "tutorial rooms do not count as floors";
    KillAll();
    EXPECT_THAT(clears, ElementsAre(false, true));

    gameloop->CancelRun();
    // The tutorial counter still stands at 2, so this start builds the second tutorial room.
    gameloop->StartGame();
    EXPECT_EQ(RoomName(), "test/tutorial_fight") << "a run start leaves the tutorial counter alone";
    levels->LevelEnd();
    EXPECT_TRUE(levels->CompletedTutorialLevels());
    levels->EndTutorialMode();
    gameloop->CancelRun();
    gameloop->StartGame();
    EXPECT_EQ(RoomName(), "test/plain");
}

TEST_F(LevelWorld, ANestsBodyCountsOnceAndTheRoomClearsWhenItAndItsEnemiesAreDead) {
    // The nest names its own child as enemyDummy, so that one enemy reaches the controller by two
    // routes: the search of the room and the nest's registration. With the two spawned enemies the
    // count must be 1 + 2 = 3, not 4.
    WriteTemplate("test/nest", R"({
        "name": "Nest",
        "components": [{"type": "EnemySpawner", "enemyDummy": "Body",
                        "settings": {"spawnType": "OneOff",
                                     "spawnSettings": {"spawnAmount": 2, "objects": [{"template": "test/enemy"}]}}}],
        "children": [{"name": "Body", "components": [{"type": "Enemy"}]}]})");
    WriteRoom("test/nested", R"({"template": "test/nest", "position": [0, 0, 12]})");
    Start();
    worldData.levelTemplates = Rooms({"test/nested"});
    gameloop->StartGame();
    EXPECT_EQ(levels->ActiveEnemyCount(), 3)
        << "the body, found in the room and registered by its nest, and two";
    EXPECT_EQ(levels->spawners.size(), 1u);
    KillAll();
    EXPECT_EQ(levels->ActiveEnemyCount(), 0);
    EXPECT_THAT(clears, ElementsAre(true));
}

} // namespace
} // namespace floorbound
