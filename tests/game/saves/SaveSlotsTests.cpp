/*
 * Drives the save-slot component against real files in a scratch folder and a started game with
 * two stores. Saving gathers the listed keys from both stores into one compressed XML file,
 * refreshing rebuilds the slot list from the folder, and loading puts the values back into the
 * stores they are listed for. The tests look at both ends: the component's list and the files on
 * disk, or the committed preferences file after a load. Slot numbers are positions in the current
 * list, so they shift after a deletion and a refresh.
 */
#include "tests/game/core/GameWorld.h"

#include "engine/core/EngineLog.h"
#include "game/saves/SaveSlots.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

namespace floorbound {
namespace {

using testing::GameWorld;
using ::testing::MatchesRegex;
using testing::ScratchFolder;

// A started game whose controller has save slots over its two stores.
struct SlotWorld {
    SlotWorld()
        : controller(world.AddGame()),
          slots(world.scene.CreateObject("SaveSlots").AddComponent<SaveSlots>()) {
        controller.saveSlots = Ref<SaveSlots>(slots);
        // Each entry pairs a store with a key, and this list decides what a snapshot contains:
        // Runs comes from the save game and Nickname from the preferences. Other keys, such as
        // Highscore, stay out of the file's items.
        slots.saveSlotEntries.entries = {{SaveDevices::SaveGame, "Runs"},
                                         {SaveDevices::Preferences, "Nickname"}};
        world.scene.RunFrame(1.0f / 60.0f);
        slots.UpdateSaveControllerList();
    }

    std::filesystem::path Folder() const { return folder / "SaveSlots"; }
    // The directory iterator throws when the folder does not exist, so call this only after
    // something has been saved.
    std::vector<std::string> FileNames() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
            names.push_back(entry.path().filename().string());
        }
        // Directory iteration has no specified order; sorting makes two listings comparable.
        std::sort(names.begin(), names.end());
        return names;
    }
    // A snapshot taken with this high score.
    void TakeSnapshot(int highScore) {
        // The high score becomes the end of the file name. Snapshots taken within the same second
        // therefore still get different names when their scores differ, for example one ending in
        // _1.dat and the next in _2.dat.
        controller.saveGame->SetInt("Highscore", highScore);
        slots.SaveSlot();
    }

    // Members are built in this order and the initializers depend on it: the world needs the
    // folder's path, and both references point at objects that live in the world. Destruction runs
    // in reverse, so the world goes before its folder.
    ScratchFolder folder;
    GameWorld world{folder.Path()};
    GameController& controller;
    SaveSlots& slots;
};

std::string XmlOfFile(const std::filesystem::path& file) {
    const Bytes bytes = SerializationExtensions::ReadAllBytes(file);
    // The size is tested before the two signature bytes are indexed, so a short file fails the
    // check without reading past its end. The check is not fatal, because fatal assertions cannot
    // be used in a function that returns a value.
    EXPECT_TRUE(bytes.size() > 2 && bytes[0] == 0x1F && bytes[1] == 0x8B) << "a GZIP member";
    Bytes xml;
    ZipUtility::UnzipBytes(xml, bytes);
    return std::string(xml.begin(), xml.end());
}

std::vector<int> SlotIDs(const SaveSlots& slots) {
    std::vector<int> ids;
    for (const SaveSlotInspector& listed : slots.savegames) {
        ids.push_back(listed.slotID);
    }
    return ids;
}

TEST(SaveSlots, ASnapshotIsACompressedFileOfTheListedKeysNamedByTimeAndHighScore) {
    SlotWorld game;
    game.controller.saveGame->SetString("Runs", "3");
    game.controller.saveGame->SetInt("Highscore", 7);
    game.controller.preferences->SetString("Nickname", "Ada");
    // With an empty list the next open slot is 0, and no file exists for it yet, so the save
    // succeeds although overwriting is not allowed.
    ASSERT_TRUE(game.slots.SaveSlotData(game.slots.NextOpenSlot(), false));

    const std::vector<std::string> files = game.FileNames();
    ASSERT_EQ(files.size(), 1u);
    // Twelve digits of time, an underscore, and the high score of 7 set above.
    EXPECT_THAT(files[0], MatchesRegex("[0-9]{12}_7\\.dat"));
    const std::string note = "v" + game.world.appInfo.Version() + "\nExample: 7";
    // Items follow the order of the listed entries and not the alphabet: Runs comes before
    // Nickname. The info element after them holds the note, with its line break unescaped.
    EXPECT_EQ(XmlOfFile(game.Folder() / files[0]), "\xEF\xBB\xBF<SlotData>\n"
                                                   "\t<item>\n"
                                                   "\t\t<key>\n"
                                                   "\t\t\t<string>Runs</string>\n"
                                                   "\t\t</key>\n"
                                                   "\t\t<value>\n"
                                                   "\t\t\t<string>3</string>\n"
                                                   "\t\t</value>\n"
                                                   "\t</item>\n"
                                                   "\t<item>\n"
                                                   "\t\t<key>\n"
                                                   "\t\t\t<string>Nickname</string>\n"
                                                   "\t\t</key>\n"
                                                   "\t\t<value>\n"
                                                   "\t\t\t<string>Ada</string>\n"
                                                   "\t\t</value>\n"
                                                   "\t</item>\n"
                                                   "\t<info>" +
                                                       note +
                                                       "</info>\n"
                                                       "</SlotData>");
    // No refresh is called here, so the save itself must have added the slot to the list.
    ASSERT_EQ(game.slots.SlotCount(), 1);
    EXPECT_EQ(game.slots.savegames[0].filename, files[0]);
    EXPECT_EQ(game.slots.savegames[0].saveInfo, note);

    EXPECT_FALSE(game.slots.SaveSlotData(0, false)) << "an existing file is not overwritten without asking";
    ASSERT_TRUE(game.slots.SaveSlotData(0, true));
    EXPECT_EQ(game.slots.SlotCount(), 1) << "an overwritten slot is listed once";
    // Overwriting keeps the slot's file name; it does not take a new time stamp and leave the old
    // file behind.
    EXPECT_EQ(game.FileNames(), files);
}

TEST(SaveSlots, AKeyListedTwiceIsAnErrorAndTheSnapshotKeepsItsFirstEntry) {
    SlotWorld game;
    // The second Runs names the preferences, where the key was never set. If the later entry won,
    // the value 3 from the save game would be absent from the file.
    game.slots.saveSlotEntries.entries.push_back({SaveDevices::Preferences, "Runs"});
    game.controller.saveGame->SetString("Runs", "3");
    ScopedLogCapture log;
    ASSERT_TRUE(game.slots.SaveSlotData(0, true));
    EXPECT_TRUE(log.Contains("The key Runs is listed twice"));
    EXPECT_NE(XmlOfFile(game.Folder() / game.FileNames().front()).find("<string>3</string>"),
              std::string::npos);
}

TEST(SaveSlots, TheListHoldsTheSnapshotsThatDecodeInTheOrderTheyWereTaken) {
    SlotWorld game;
    for (const int highScore : {1, 2, 3}) {
        game.TakeSnapshot(highScore);
    }
    EXPECT_EQ(SlotIDs(game.slots), (std::vector<int>{0, 1, 2}));
    const std::vector<std::string> taken = game.slots.saveFileNames;
    // Each stray file breaks one condition only: this one has the right extension but undecodable
    // content, and the copy below has valid content under another extension. The copy has to be
    // made before slot 0, its source, is deleted.
    std::ofstream(game.Folder() / "broken.dat") << "not a snapshot";
    std::filesystem::copy_file(game.Folder() / taken[0], game.Folder() / "copy.txt");

    game.slots.DeleteSlot(0);
    game.slots.RefreshSlotsList();
    // Refreshing renumbers from zero: the snapshots that were slots 1 and 2 are now 0 and 1, and
    // the file names and the listed entries move together.
    EXPECT_EQ(SlotIDs(game.slots), (std::vector<int>{0, 1}));
    EXPECT_EQ(game.slots.saveFileNames, (std::vector<std::string>{taken[1], taken[2]}));
    EXPECT_EQ(game.slots.savegames[1].filename, taken[2]);
    EXPECT_EQ(game.slots.NextOpenSlot(), 2);

    // Slot 0 is deleted every time because the refresh moves the remaining snapshot down to it;
    // counting upwards would pass over one. The two stray files are still in the folder at the
    // end, yet the count is 0.
    for (int remaining = 2; remaining > 0; --remaining) {
        game.slots.DeleteSlot(0);
        game.slots.RefreshSlotsList();
    }
    EXPECT_EQ(game.slots.SlotCount(), 0);
    EXPECT_TRUE(game.slots.saveFileNames.empty()) << "no stale name is reused for the next snapshot";
}

TEST(SaveSlots, TheNextOpenSlotIsTheFirstGapInTheList) {
    struct GapCase {
        std::vector<int> listed;
        int next;
    };
    // Listing 0, 1, 3 gives 2, the number missing in the middle. An unbroken 0, 1, 2 gives 3, one
    // past the end, and 1, 2 gives 0 because the gap can also be at the front.
    const GapCase cases[] = {{{}, 0}, {{0, 1, 3}, 2}, {{0, 1, 2}, 3}, {{1, 2}, 0}};
    // No scene or folder is involved: the answer depends only on the slot numbers in savegames,
    // which is why the names and notes below can be empty.
    SaveSlots slots;
    for (const GapCase& testCase : cases) {
        slots.savegames.clear();
        for (const int id : testCase.listed) {
            slots.savegames.push_back({id, "", ""});
        }
        EXPECT_EQ(slots.NextOpenSlot(), testCase.next) << ::testing::PrintToString(testCase.listed);
    }
}

TEST(SaveSlots, LoadingASnapshotSetsItsListedKeysInTheirStoresAndMakesThemDurable) {
    SlotWorld game;
    SlotData snapshot;
    snapshot.emplace("Runs", "12");
    // The unlisted key is placed between the two listed ones, so skipping it must not end the
    // loading of what follows.
    snapshot.emplace("Unlisted", "x");
    snapshot.emplace("Nickname", "Bea");
    std::filesystem::create_directories(game.Folder());
    // Written directly, under a name of the same form as the component's own, so that it can hold
    // a key the component would never save. The refresh then finds it as slot 0.
    SerializationExtensions::SerializeToFile(snapshot, game.Folder() / "240101000000_5.dat", true, nullptr);
    game.slots.RefreshSlotsList();
    ASSERT_EQ(game.slots.SlotCount(), 1);

    ScopedLogCapture log;
    ASSERT_TRUE(game.slots.LoadSlotData(0, true));
    EXPECT_EQ(game.controller.saveGame->GetString("Runs", ""), "12");
    EXPECT_EQ(game.controller.preferences->GetString("Nickname", ""), "Bea");
    EXPECT_FALSE(game.controller.saveGame->HasKey("Unlisted"));
    EXPECT_FALSE(game.controller.preferences->HasKey("Unlisted"));
    EXPECT_TRUE(log.Contains("On SaveGame Set Runs, to 12"));
    EXPECT_TRUE(log.Contains("Loading done"));
    EXPECT_TRUE(game.controller.blockSaveData) << "the scene being left must not overwrite the loaded state";
    EXPECT_EQ(game.world.application.reloads, 1) << "the scene is built again on the loaded state";

    // What a relaunch reads: the committed preferences store and the save game blob in it.
    const PreferencesStore::OpenResult reopened = PreferencesStore::Open(game.world.paths.PreferencesFile());
    ASSERT_TRUE(reopened.store);
    EXPECT_EQ(reopened.store->GetString("Nickname", ""), "Bea");
    // The save game has no file of its own here: it is one encrypted string in the preferences
    // store. Reopening that single file therefore shows whether both stores were committed.
    const auto blob = SerializationExtensions::DeserializeFromBase64<CustomSaveHandler::Map>(
        reopened.store->GetString("Secrets", ""), std::nullopt, true, &*DeviceStorage::encryption);
    ASSERT_TRUE(blob);
    EXPECT_EQ(blob->at("Runs"), "12");

    std::ofstream(game.Folder() / "broken.dat") << "not a snapshot";
    // The name is put into the list by hand, since a refresh would leave out a file that does not
    // decode. Slot 5 then lies beyond a list of one name.
    game.slots.saveFileNames = {"broken.dat"};
    EXPECT_FALSE(game.slots.LoadSlotData(0, false));
    EXPECT_FALSE(game.slots.LoadSlotData(5, false)) << "a slot without a file";
}

TEST(SaveSlots, ASlotNameThatLeavesTheFolderIsNeverReadWrittenOrDeleted) {
    SlotWorld game;
    SlotData outsider;
    outsider.emplace("Runs", "666");
    const std::filesystem::path outside = game.folder / "outside.dat";
    // The outside file is a valid snapshot, so a load that followed the path would succeed and set
    // Runs to 666. A refusal can then only come from the name and not from the content.
    SerializationExtensions::SerializeToFile(outsider, outside, true, nullptr);
    // Walks the whole scratch folder and not just the slot folder, so a file created in the wrong
    // place is noticed as well.
    const auto listing = [&] {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(game.folder.Path())) {
            found.push_back(entry.path());
        }
        std::sort(found.begin(), found.end());
        return found;
    };
    const std::vector<std::filesystem::path> before = listing();
    // Each name escapes differently: a step to the parent, an absolute path (joining one to a
    // folder discards the folder), the parent itself, an empty name that joins to the folder
    // itself, and a backslash, which separates folders on Windows but is an ordinary character
    // elsewhere.
    const std::string names[] = {"../outside.dat", game.folder.Path().string() + "/outside.dat", "..", "",
                                 "a\\b.dat"};
    for (const std::string& name : names) {
        ScopedLogCapture log;
        game.slots.saveFileNames = {name};
        EXPECT_FALSE(game.slots.LoadSlotData(0, false)) << name;
        EXPECT_FALSE(game.controller.saveGame->HasKey("Runs")) << name;
        game.slots.DeleteSlot(0);
        EXPECT_TRUE(std::filesystem::exists(outside)) << name;
        // Overwriting is allowed in both calls, so the refusal cannot be the one for an existing
        // file.
        EXPECT_FALSE(game.slots.SaveSlotData(0, true)) << name;
        EXPECT_FALSE(game.slots.HandleSaveSlotData(name, SlotData(), true)) << name;
        EXPECT_TRUE(log.Contains("is not a file name inside the save-slot folder")) << name;
    }
    // That the file still exists does not show that its content survived, so it is decoded and
    // compared with what was written.
    EXPECT_EQ(SerializationExtensions::DeserializeFromFile<SlotData>(outside, true, nullptr), outsider);
    EXPECT_EQ(listing(), before) << "nothing was written anywhere";
}

} // namespace
} // namespace floorbound
