/*
 * Follows one Player component from initialisation through loading, changing and saving its record
 * under the key "Player". The fixture starts the controller but leaves the player unattached, so
 * each test decides when it is initialised and whether the controller saves it. A dirty flag links
 * the steps: a fresh or changed record sets it, and a save or a successful load clears it.
 */
#include "GameWorld.h"

#include <gtest/gtest.h>

namespace floorbound {
namespace {

using testing::GameWorld;
using testing::ScratchFolder;

struct PersistedPlayer : ::testing::Test {
    ScratchFolder folder;
    GameWorld world{folder.Path()};
    GameController& controller = world.AddGame();
    // Neither in the controller's player slot nor in callSaveData, so the start-up frame does not
    // initialise it.
    Player& player = world.scene.CreateObject("Player").AddComponent<Player>();

    void SetUp() override { world.scene.RunFrame(1.0f / 60.0f); }
    ISaveController& SaveGame() { return *controller.saveGame; }
};

TEST_F(PersistedPlayer, ANeverInitialisedComponentIsNotRunning) {
    EXPECT_FALSE(player.IsRunning());
    EXPECT_TRUE(player.IsNotRunning());
    player.Initialize(controller);
    EXPECT_TRUE(player.IsRunning());
}

TEST_F(PersistedPlayer, AFreshRecordIsDirtyAndIsWrittenOnceUntilItChangesAgain) {
    player.Initialize(controller);
    // Nothing is stored yet, so loading reports false and leaves the default record, with
    // exampleData 5, marked dirty.
    EXPECT_FALSE(player.LoadData());
    EXPECT_TRUE(player.stateDirty);
    EXPECT_EQ(player.State().exampleData, 5);

    player.SaveData();
    EXPECT_FALSE(player.stateDirty);
    ASSERT_TRUE(SaveGame().HasKey("Player"));
    // Removing the key makes an unwanted second write visible, as it would bring the key back.
    SaveGame().DeleteKey("Player");
    player.SaveData();
    EXPECT_FALSE(SaveGame().HasKey("Player")) << "a clean component writes nothing";

    player.SetState(PlayerState{21});
    player.SaveData();
    EXPECT_EQ(SaveGame().GetObject<PlayerState>("Player")->exampleData, 21);
    EXPECT_TRUE(player.LoadData()) << "a stored record loads clean";
    EXPECT_FALSE(player.stateDirty);
    EXPECT_EQ(player.State().exampleData, 21);
}

TEST_F(PersistedPlayer, ARecordThatDoesNotDecodeIsReplacedByAFreshOneAtTheNextSave) {
    SaveGame().SetString("Player", "%%% not a record");
    player.Initialize(controller);
    EXPECT_EQ(player.State().exampleData, 5);
    EXPECT_TRUE(player.stateDirty);
    EXPECT_EQ(SaveGame().GetString("Player", ""), "%%% not a record") << "kept until the next save";
    controller.SaveData();
    // The damaged text still yields no record, so the fallback 0 appears; a saved player would
    // give 5.
    EXPECT_EQ(SaveGame().GetObject<PlayerState>("Player").value_or(PlayerState{0}).exampleData, 0)
        << "the player is not in the controller's save list";
    controller.callSaveData.emplace_back(player);
    controller.SaveData();
    EXPECT_EQ(SaveGame().GetObject<PlayerState>("Player")->exampleData, 5);
}

TEST_F(PersistedPlayer, TapsCountIntoTheRecordAndEndATutorialStep) {
    controller.player = Ref<Player>(player);
    controller.callSaveData.emplace_back(player);
    controller.Restart(false);
    controller.StartTutorial();
    world.input.PressKey("Space");
    world.scene.RunFrame(1.0f / 60.0f);
    world.scene.RunFrame(1.0f / 60.0f);
    // The count starts at 5, and Space is down for two frames, which gives 7.
    EXPECT_EQ(player.State().exampleData, 7);
    EXPECT_FALSE(controller.IsTutorial());

    world.input.ReleaseKey("Space");
    world.input.BeginFrame();
    world.input.PressSecondary();
    // Keeps the press and the release in separate input frames.
    world.input.BeginFrame();
    world.input.ReleaseSecondary();
    world.scene.RunFrame(1.0f / 60.0f);
    EXPECT_FALSE(controller.IsStarted()) << "a secondary release ends the game";
    EXPECT_EQ(SaveGame().GetObject<PlayerState>("Player")->exampleData, 7) << "and the game over saved";
}

} // namespace
} // namespace floorbound
