/*
 * Builds a small scene with a cheat menu and checks what its rows do to the game clock and the
 * time source. CheatMenuScene fills the widget lists first, then adds the menu and runs one frame,
 * after which the tests read rows and press buttons by label. The later tests use scenes of their
 * own: one for an object that stays only where cheats are allowed, one for the build label, while
 * the last formats the build string without a scene.
 */
#include "engine/core/EngineLog.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/services/TimeSource.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/debug/BuildInfoText.h"
#include "game/debug/CheatToolMenu.h"
#include "game/debug/CheatToolSettingsHelper.h"
#include "game/debug/DebugOnly.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace floorbound {
namespace {

// A menu in a bare scene: a few widgets spread over the lists with indexes out of list order.
struct CheatMenuScene {
    // The scene is handed raw pointers to these two, so they are declared before it: they exist
    // when Services runs in the initialiser and are destroyed after the scene.
    Input input;
    TimeSource timeSource;
    Scene scene;
    CheatToolSettingsHelper* settings = nullptr;
    CheatToolMenu* menu = nullptr;
    // The raw pointer above does not change when the menu goes away, so a test that expects
    // removal asks this reference instead.
    Ref<CheatToolMenu> menuAlive;

    explicit CheatMenuScene(bool cheatsAllowed = true) : scene("cheats", Services(cheatsAllowed)) {
        SceneObject& object = scene.CreateObject("Cheats");
        settings = &object.AddComponent<CheatToolSettingsHelper>();
        settings->cheatToolEnabled = true;
        // Filled in the order 3, 1, 2, 0, so neither the order of adding nor the order of the
        // lists can pass for the sorted one.
        settings->widgetTimescale.emplace_back().widgetLabel = "Time scale";
        settings->widgetTimescale.back().listIndex = 3;
        settings->widgetOfflineRewards.emplace_back().widgetLabel = "Offline";
        settings->widgetOfflineRewards.back().listIndex = 1;
        WidgetButton& coins = settings->widgetsButtons.emplace_back();
        coins.widgetLabel = "Coins";
        coins.listIndex = 2;
        coins.buttons[0].label = "Add coins";
        WidgetToggle& hidden = settings->widgetsToggles.emplace_back();
        hidden.widgetLabel = "Hidden";
        hidden.listIndex = 0;
        hidden.widgetEnabled = false;
        menu = &object.AddComponent<CheatToolMenu>();
        menu->settings = Ref<CheatToolSettingsHelper>(settings);
        menuAlive = Ref<CheatToolMenu>(menu);
        // The menu does its setup by the end of this frame: its rows exist afterwards, or, with
        // cheats off, its object is gone.
        scene.RunFrame(1.0f / 60.0f);
    }

    EngineServices Services(bool cheatsAllowed) {
        EngineServices services;
        services.input = &input;
        services.timeSource = &timeSource;
        services.cheatsAllowed = cheatsAllowed;
        return services;
    }

    std::vector<std::string> RowLabels() const {
        std::vector<std::string> labels;
        for (const auto& row : menu->Rows()) {
            labels.push_back(row->Label());
        }
        return labels;
    }
    // The index counts built rows, not list indexes: with the disabled widget left out, row 0 is
    // Offline, 1 is Coins and 2 is Time scale. A wrong index throws instead of reading past the
    // end.
    WidgetCanvasObject& Row(std::size_t index) const { return *menu->Rows().at(index); }
};

TEST(CheatToolMenu, RowsFollowTheListIndexAcrossListsAndLeaveOutDisabledWidgets) {
    CheatMenuScene world;
    EXPECT_EQ(world.RowLabels(), (std::vector<std::string>{"Offline (0:00:00m)", "Coins", "Time scale"}));
    // Discovery sees every widget, the disabled one first by its index.
    const std::vector<Widget*> widgets = world.settings->GetWidgetList();
    ASSERT_EQ(widgets.size(), 4u);
    EXPECT_EQ(widgets[0]->widgetLabel, "Hidden");
}

TEST(CheatToolMenu, WithoutDevelopmentToolsTheMenuRemovesItselfAndBuildsNoRows) {
    CheatMenuScene world(false);
    // With cheats off the raw menu pointer must not be used here, so no row helper is called. The
    // second check shows that the whole object left the scene, not just the menu component.
    EXPECT_FALSE(world.menuAlive);
    EXPECT_EQ(world.scene.Find("Cheats"), nullptr);
}

TEST(CheatToolMenu, TheTimeScaleWidgetSetsTheGameTimeScaleAndIgnoresTextThatIsNoNumber) {
    CheatMenuScene world;
    WidgetCanvasObject& row = world.Row(2);
    // One press adds a step of 0.1 to the normal scale of 1.
    ASSERT_TRUE(world.menu->PressCheat("+"));
    EXPECT_FLOAT_EQ(world.scene.GetTime().TimeScale(), 1.1f);
    EXPECT_EQ(row.Controls()[0].inputText, "1.1");
    // Refused text leaves the scale alone and is replaced in the field by the value still in
    // force.
    row.EditInput("abc");
    EXPECT_FLOAT_EQ(world.scene.GetTime().TimeScale(), 1.1f);
    EXPECT_EQ(row.Controls()[0].inputText, "1.1");
    // A typed number applies too: one step down from 0.1 gives exactly 0, which the field shows as
    // 0.0.
    row.EditInput("0.1");
    ASSERT_TRUE(row.PressButton("-"));
    EXPECT_FLOAT_EQ(world.scene.GetTime().TimeScale(), 0.0f);
    EXPECT_EQ(row.Controls()[0].inputText, "0.0");
    ASSERT_TRUE(row.PressButton("reset"));
    EXPECT_FLOAT_EQ(world.scene.GetTime().TimeScale(), 1.0f);
}

TEST(CheatToolMenu, TheOfflineTimeWidgetShiftsTheTimeSourceAndShowsTheOffset) {
    CheatMenuScene world;
    const auto now = world.timeSource.UniversalNow();
    // Presses add up, and the label reads days:hours:minutes, so an hour and then thirty minutes
    // show as 0:01:30.
    ASSERT_TRUE(world.menu->PressCheat("+1h"));
    ASSERT_TRUE(world.menu->PressCheat("+30m"));
    EXPECT_EQ(world.Row(0).Label(), "Offline (0:01:30m)");
    // 3600 + 1800 seconds, held as a negative offset.
    EXPECT_EQ(world.timeSource.TestingOffset(), std::chrono::seconds(-5400));
    EXPECT_NE(world.timeSource.UniversalNow() - now, std::chrono::seconds(0));
    ASSERT_TRUE(world.menu->PressCheat("+1d"));
    EXPECT_EQ(world.Row(0).Label(), "Offline (1:01:30m)");
    ASSERT_TRUE(world.menu->PressCheat("0"));
    EXPECT_EQ(world.Row(0).Label(), "Offline (0:00:00m)");
    EXPECT_EQ(world.timeSource.TestingOffset(), std::chrono::seconds(0));
}

TEST(CheatToolMenu, AnUnknownLabelPressesNothing) {
    CheatMenuScene world;
    // The scene has a button called "Add coins"; a label that merely resembles it must not match.
    EXPECT_FALSE(world.menu->PressCheat("Add 5 coins"));
}

TEST(DebugOnly, TheObjectSaysItIsThereWhereCheatsAreAllowedAndIsRemovedElsewhere) {
    for (const bool cheatsAllowed : {true, false}) {
        // The capture starts before the scene runs, so the message logged by the component is
        // caught.
        ScopedLogCapture log;
        EngineServices services;
        services.cheatsAllowed = cheatsAllowed;
        Scene scene("debug only", services);
        scene.CreateObject("Frame counter").AddComponent<DebugOnly>();
        scene.RunFrame(1.0f / 60.0f);
        EXPECT_EQ(scene.Find("Frame counter") != nullptr, cheatsAllowed);
        EXPECT_EQ(log.Contains("[Debug Only] object 'Frame counter' is present and enabled in this build."),
                  cheatsAllowed);
    }
}

TEST(BuildInfoText, TheLabelShowsTheBuildsInformationString) {
    Scene scene("build info");
    SceneObject& object = scene.CreateObject("Build info");
    object.AddComponent<RectTransform>();
    Label& label = object.AddComponent<Label>();
    object.AddComponent<BuildInfoText>();
    scene.RunFrame(1.0f / 60.0f);
    const BuildInfoRuntime info = BuildInfoRuntime::Load(BuildInfoRuntime::BuildFile());
    ASSERT_TRUE(info.IsDataSet()) << "the build writes its information";
    EXPECT_TRUE(label.text.starts_with("A")) << label.text;
    // Only the two ends are compared, since the middle depends on where the test runs. A hash
    // shorter than eight characters would be compared whole.
    EXPECT_TRUE(label.text.ends_with("-" + info.GitCommitHash().substr(0, 8))) << label.text;
}

TEST(BuildInfoRuntime, TheInfoStringCutsTheCommitToEightCharactersAndKeepsAShorterOneWhole) {
    BuildInfoRuntime info;
    // Until the data is marked as set, the arguments are ignored and a fixed text comes back.
    EXPECT_EQ(info.GetBuildInfoString("12", "Phone"), "Build info not set.");
    info.isDataSet = true;
    info.gitCommitHash = "0123456789abcdef";
    EXPECT_EQ(info.GetBuildInfoString("12", "Phone"), "A12-Phone-01234567");
    info.gitCommitHash = "abc";
    EXPECT_EQ(info.GetBuildInfoString("12", "Phone"), "A12-Phone-abc");
}

} // namespace
} // namespace floorbound
