/*
 * Plays the first-time tutorial over small generated rooms and checks the mode, the floor strip,
 * the reports and the saved record. The controller picks up the step on an update, the step
 * switches the level controller to the tutorial rooms, and it ends on an update after the last
 * one. A single probe component takes the place of three collaborators and records their calls for
 * comparison. Initialize reads the stored record first, so whatever a test wants loaded has to be
 * stored before it.
 */
#include "game/persistence/XmlUtility.h"
#include "game/tutorial/FTUETutorial.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialInterface.h"
#include "game/tutorial/TutorialReports.h"
#include "tests/game/levels/LevelWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace floorbound {
namespace {

using ::testing::ElementsAre;

// Stands in for the game's tutorial mode, the floor strip and the analytics, and records what it is
// asked.
class TutorialProbe : public Component,
                      public TutorialHost,
                      public TutorialInterface,
                      public TutorialReports {
public:
    void StartTutorial() override { calls.emplace_back("StartTutorial"); }
    void EndTutorial() override { calls.emplace_back("EndTutorial"); }
    void HideFloorProgress() override { calls.emplace_back("HideFloorProgress"); }
    void ShowFloorProgress() override { calls.emplace_back("ShowFloorProgress"); }
    void LogTutorialStarted(std::string_view level) override { started.emplace_back(level); }
    void LogTutorialCompleted(std::string_view level) override { completed.emplace_back(level); }
    // The mode and the strip share one list, so their order relative to each other can be checked.
    // The reports go to lists of their own and do not disturb that sequence.
    std::vector<std::string> calls;
    std::vector<std::string> started;
    std::vector<std::string> completed;
};

// The tutorial controller with its first-time step over a run of three empty tutorial rooms (each is
// cleared as it is built) and one ordinary room.
class FirstTimeTutorial : public testing::LevelWorld {
protected:
    // The room files are written before Start and looked up by name only afterwards. The order of
    // the tutorial list is the order of play.
    void SetUp() override {
        for (const char* room : {"test/tutorial_a", "test/tutorial_b", "test/tutorial_c", "test/plain"}) {
            WriteRoom(room);
        }
        Start();
        worldData.levelTemplates = Rooms({"test/plain"});
        worldData.tutorialLevelTemplates = Rooms({"test/tutorial_a", "test/tutorial_b", "test/tutorial_c"});
        SceneObject& object = world.scene.CreateObject("Tutorial");
        tutorial = &object.AddComponent<TutorialController>();
        step = &object.AddComponent<FTUETutorial>();
        probe = &object.AddComponent<TutorialProbe>();
        tutorial->tutorials = {Ref<Tutorial>(step)};
        // The same probe is handed over through three separate interfaces, here and in the step's
        // last two references.
        tutorial->host = InterfaceRef<TutorialHost>(*probe);
        step->levelController = Ref<LevelController>(levels);
        step->gameloopController = Ref<GameloopController>(gameloop);
        step->tutorialInterface = InterfaceRef<TutorialInterface>(*probe);
        step->reports = InterfaceRef<TutorialReports>(*probe);
    }

    // As the game controller does each frame while a game runs.
    void Frame() {
        // The tutorial is updated ahead of the scene's frame, so a change of mode is in effect
        // before the levels advance.
        tutorial->HandleUpdate();
        RunFrames(1);
    }
    // Tells only whether a record exists under the key; its content is checked through StoredXml.
    bool RecordStored() { return world.saveGame.HasKey("TutorialController"); }

    TutorialController* tutorial = nullptr;
    FTUETutorial* step = nullptr;
    TutorialProbe* probe = nullptr;
};

TEST(TutorialRecord, IsWrittenByteForByte) {
    Bytes bytes;
    XmlUtility::ObjectToXMLStream(TutorialControllerState{TutorialState::Completed}, bytes);
    // The state is stored as the enumerator's name and not as a number. Changing that text would
    // change what existing saves are matched against.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "\xEF\xBB\xBF<TutorialControllerState>\n"
                                                       "\t<ftueTutorial>Completed</ftueTutorial>\n"
                                                       "</TutorialControllerState>");
}

TEST_F(FirstTimeTutorial, PlaysTheTutorialRoomsInOrderThenOrdinaryFloorsAndSavesItsEnd) {
    tutorial->Initialize(world.controller);
    EXPECT_FALSE(tutorial->stateDirty) << "a save without the record is not rewritten yet";
    Frame();
    ASSERT_EQ(step->CurrentState(), Tutorial::State::Active) << "starts on the first frame";
    EXPECT_TRUE(levels->IsTutorialMode());
    EXPECT_THAT(probe->calls, ElementsAre("HideFloorProgress", "StartTutorial"));

    // The game starts after the frame that activated the step. Tutorial mode is already on when
    // the first room is chosen, so it is tutorial_a and not the ordinary room.
    gameloop->StartGame();
    EXPECT_EQ(RoomName(), "test/tutorial_a");
    // In each round the frame lets the step notice the current room, the save shows that nothing
    // is stored halfway, and LevelEnd moves on. After the third round the ordinary room is already
    // loaded while the step is still active.
    for (int room = 0; room < 3; ++room) {
        Frame();
        tutorial->SaveData();
        EXPECT_FALSE(RecordStored()) << "not written while the tutorial lasts";
        ASSERT_TRUE(GatewayOpen());
        levels->LevelEnd();
    }
    EXPECT_EQ(step->CurrentState(), Tutorial::State::Active) << "ends on the frame after the last room";
    EXPECT_EQ(RoomName(), "test/plain") << "the level after the last tutorial room is an ordinary one";
    // This is the update that ends the step: it leaves tutorial mode, brings the strip back and
    // tells the host.
    Frame();
    EXPECT_EQ(step->CurrentState(), Tutorial::State::Done);
    EXPECT_FALSE(tutorial->IsActive());
    EXPECT_FALSE(levels->IsTutorialMode());
    EXPECT_THAT(probe->started, ElementsAre("test/tutorial_a", "test/tutorial_b", "test/tutorial_c"));
    EXPECT_THAT(probe->completed, ElementsAre("test/tutorial_a", "test/tutorial_b", "test/tutorial_c"));
    EXPECT_THAT(probe->calls,
                ElementsAre("HideFloorProgress", "StartTutorial", "ShowFloorProgress", "EndTutorial"));
    EXPECT_EQ(levels->currentLevel, 1) << "tutorial rooms are not floors";

    // The same call that stored nothing during the three rooms writes the record now that the
    // tutorial is completed.
    tutorial->SaveData();
    EXPECT_EQ(world.StoredXml("TutorialController"), "\xEF\xBB\xBF<TutorialControllerState>\n"
                                                     "\t<ftueTutorial>Completed</ftueTutorial>\n"
                                                     "</TutorialControllerState>");
    // With one ordinary template the room stays the same, but the floor counter moves from 1 to 2,
    // unlike after the tutorial rooms.
    levels->LevelEnd();
    EXPECT_EQ(RoomName(), "test/plain");
    EXPECT_EQ(levels->currentLevel, 2);
}

TEST_F(FirstTimeTutorial, ACompletedSaveNeverEntersTutorialModeAndKeepsTheStrip) {
    // The same text that the controller writes, byte order mark included, so reading is tested
    // against the real stored form.
    world.StoreXml("\xEF\xBB\xBF<TutorialControllerState>\n\t<ftueTutorial>Completed</ftueTutorial>\n"
                   "</TutorialControllerState>",
                   "TutorialController");
    tutorial->Initialize(world.controller);
    EXPECT_EQ(step->CurrentState(), Tutorial::State::Done);
    gameloop->StartGame();
    // An unfinished tutorial starts on the first frame, so five frames leave ample time for a
    // wrong start to show.
    for (int frame = 0; frame < 5; ++frame) {
        Frame();
    }
    EXPECT_FALSE(levels->IsTutorialMode());
    EXPECT_EQ(RoomName(), "test/plain");
    EXPECT_TRUE(probe->calls.empty()) << "neither tutorial mode nor the strip was touched";
    EXPECT_TRUE(probe->started.empty());
}

TEST_F(FirstTimeTutorial, IsSkippedWithoutMarkingItDoneWhenATutorialRoomIsMissing) {
    // An empty reference follows three valid ones. One missing room cancels the whole tutorial,
    // not just that room.
    worldData.tutorialLevelTemplates.push_back(TemplateRef());
    tutorial->Initialize(world.controller);
    Frame();
    EXPECT_EQ(step->CurrentState(), Tutorial::State::NotActive);
    EXPECT_FALSE(levels->IsTutorialMode());
    // Still NotStarted and not Completed, so the skip is not recorded as if the player had
    // finished the tutorial.
    EXPECT_EQ(tutorial->FTUETutorial(), TutorialState::NotStarted);
}

TEST_F(FirstTimeTutorial, ABeginWhileAStepRunsAndAnEndWithoutOneAreIgnored) {
    // No step has begun at this point, so the host must not hear of an end that had no start.
    tutorial->End();
    EXPECT_TRUE(probe->calls.empty());
    tutorial->Initialize(world.controller);
    Frame();
    // This step has none of its references filled in, which does no harm because the refused Begin
    // must not activate it. The running step stays the current one.
    FTUETutorial& other = world.scene.CreateObject("Other").AddComponent<FTUETutorial>();
    tutorial->Begin(&other);
    EXPECT_EQ(tutorial->current.Get(), step);
    EXPECT_EQ(other.CurrentState(), Tutorial::State::NotActive);
}

} // namespace
} // namespace floorbound
