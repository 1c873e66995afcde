/*
 * Runs the save-slot panel end to end: two snapshots are saved, a row template is loaded from
 * disk, and the panel builds one row for each listed slot. Edits and button events then go through
 * the rows down to the files, and file times show which of them were rewritten. Setup order
 * matters: the snapshots and the template must exist before the panel is initialized.
 */
#include "tests/game/core/GameWorld.h"

#include "engine/content/ContentLibrary.h"
#include "engine/ui/InterfaceRegistration.h"
#include "game/saves/UI_SaveSlots.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

namespace floorbound {
namespace {

using testing::GameWorld;
using testing::ScratchFolder;

// A row: the snapshot's name, its note, and load and delete buttons.
constexpr std::string_view rowTemplate = R"({
  "name": "Row",
  "components": [{"type": "UI_SaveSlot", "filename": "Name", "textInput": "Note", "load": "Load", "delete": "Delete"}],
  "children": [
    {"name": "Name", "components": [{"type": "Label"}]},
    {"name": "Note", "components": [{"type": "InputField"}]},
    {"name": "Load", "components": [{"type": "Button"}]},
    {"name": "Delete", "components": [{"type": "Button"}]}
  ]
})";

TEST(UI_SaveSlots, RowsFollowTheSnapshotsAndAnEditedNoteRewritesOnlyItsOwnFile) {
    ScratchFolder folder;
    // The game's data and the authored content go into sibling folders, so the template never
    // mixes with the snapshots.
    GameWorld world(folder / "data");
    GameController& controller = world.AddGame();
    SaveSlots& slots = world.scene.CreateObject("SaveSlots").AddComponent<SaveSlots>();
    controller.saveSlots = Ref<SaveSlots>(slots);
    world.scene.RunFrame(1.0f / 60.0f);
    slots.UpdateSaveControllerList();
    // Two different scores give the two snapshots different file names even when both are taken
    // within one second.
    for (const int highScore : {1, 2}) {
        controller.saveGame->SetInt("Highscore", highScore);
        slots.SaveSlot();
    }

    ContentTypes types;
    RegisterInterfaceTypes(types);
    // The template refers to its component by this string, so the type has to be registered before
    // the library loads the folder.
    types.RegisterComponent<UI_SaveSlot>("UI_SaveSlot");
    std::filesystem::create_directories(folder / "content" / "templates");
    // The stream is a temporary, destroyed at the end of the statement. That flushes and closes
    // the file before the library reads it.
    std::ofstream(folder / "content" / "templates" / "saveSlotRow.json") << rowTemplate;
    ContentLibrary content(types);
    ContentErrors errors;
    ASSERT_TRUE(content.Load(folder / "content", errors)) << errors.Text();
    world.scene.Services().content = &content;

    UI_SaveSlots& panel = world.scene.CreateObject("Panel").AddComponent<UI_SaveSlots>();
    // The template is found by its file name without the extension. All references are filled in
    // before Initialize, which already creates the rows checked below.
    panel.slotTemplate = TemplateRef(content.FindTemplate("saveSlotRow"));
    panel.slotList = Ref<SceneObject>(world.scene.CreateObject("List", &panel.Object()));
    panel.slots = controller.saveSlots;
    panel.Initialize(controller);
    ASSERT_EQ(panel.uiSlots.size(), 2u);
    for (std::size_t index = 0; index < 2; ++index) {
        EXPECT_EQ(panel.uiSlots[index]->filename->text, slots.savegames[index].filename);
        EXPECT_EQ(panel.uiSlots[index]->textInput->Text(), slots.savegames[index].saveInfo);
    }

    const std::filesystem::path files[] = {folder / "data" / "SaveSlots" / slots.saveFileNames[0],
                                           folder / "data" / "SaveSlots" / slots.saveFileNames[1]};
    // Both files are dated a day back, so that a rewrite changes the time visibly whatever the
    // resolution of the file system's clock.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    for (const std::filesystem::path& file : files) {
        std::filesystem::last_write_time(file, old);
    }
    UI_SaveSlot& first = *panel.uiSlots[0];
    // The row still shows the note that was loaded, so this update has nothing to store and must
    // leave the file time alone.
    first.UpdateInfo();
    EXPECT_EQ(std::filesystem::last_write_time(files[0]), old) << "the same note is not written again";
    first.textInput->SetText("boss room, 3 hearts");
    first.UpdateInfo();
    EXPECT_NE(std::filesystem::last_write_time(files[0]), old);
    // The second file keeps its old time, which shows that the edit of one row did not save the
    // whole list.
    EXPECT_EQ(std::filesystem::last_write_time(files[1]), old);
    panel.RefreshSlots();
    EXPECT_EQ(panel.uiSlots[0]->textInput->Text(), "boss room, 3 hearts")
        << "the note was stored in the file";

    // Invokes the event that the button raises on a click, so the row's own wiring is tested and
    // not just the slot component. The file and the panel's entry are gone at once, without an
    // explicit refresh here.
    panel.uiSlots[1]->deleteButton->onClick.Invoke();
    EXPECT_FALSE(std::filesystem::exists(files[1]));
    EXPECT_EQ(panel.uiSlots.size(), 1u);
    // The row's scene object is counted only after another frame has run, separately from the
    // panel's list, which has already shrunk.
    world.scene.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(panel.slotList->GetTransform().Children().size(), 1u) << "the surplus row is gone";
}

} // namespace
} // namespace floorbound
