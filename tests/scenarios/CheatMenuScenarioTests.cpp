/*
 * Drives the cheat menu of the game in child processes through scripts of timed keys, presses and
 * cheat labels, then checks what the menu did. Most checks read the JSON state dump of a headless
 * run; the drawing test runs with a window on an offscreen driver and counts pixels in a
 * screenshot. Launches within one test share a data folder, so a save made by one is there for the
 * next, while each test starts with a new folder.
 */
#include "GameProcess.h"
#include "Picture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace floorbound {
namespace {

using testing::GameProcess;
using testing::NewTemporaryFolder;
using testing::Picture;
using testing::ReadFile;
using testing::ReadPicture;

struct CheatMenuRun : ::testing::Test {
    std::filesystem::path folder = NewTemporaryFolder("cheats");
    std::filesystem::path data = folder / "data";
    ~CheatMenuRun() override { std::filesystem::remove_all(folder); }

    // Runs the shipped game headless for `frames` with the script's lines; the state dump at the end.
    nlohmann::json Launch(const std::vector<std::string>& lines, int frames) {
        {
            // The inner scope closes the script, and so flushes it, before the game is started.
            // Opening it truncates the lines of an earlier launch.
            std::ofstream script(folder / "input.txt");
            for (const std::string& line : lines) {
                script << line << '\n';
            }
        }
        GameProcess game({"--headless", "--frames", std::to_string(frames), "--data-dir", data.string(),
                          "--input-script", (folder / "input.txt").string(), "--dump-state",
                          (folder / "dump.json").string()});
        EXPECT_EQ(game.Wait(), 0) << game.ErrorOutput();
        lastErrors = game.ErrorOutput();
        // A misspelt or ambiguous label shows up as a message in the error output, so each launch
        // checks for both messages; otherwise a cheat that was not pressed could pass unnoticed.
        EXPECT_EQ(lastErrors.find("cheat menu has no button"), std::string::npos) << lastErrors;
        EXPECT_EQ(lastErrors.find("two controls labelled"), std::string::npos) << lastErrors;
        return nlohmann::json::parse(ReadFile(folder / "dump.json"));
    }
    // Error output of the latest Launch, overwritten by the next one.
    std::string lastErrors;
};

TEST_F(CheatMenuRun, CheatsPressedFromAnInputScriptChangeTheGameAndTheDump) {
    const nlohmann::json dump =
        Launch({R"({"t": 0.1, "key": "F10"})", R"({"t": 0.2, "cheat": "Add 1000 coins"})",
                R"({"t": 0.3, "cheat": "+"})", R"({"t": 0.3, "cheat": "God mode"})"},
               60);
    EXPECT_EQ(dump["purse"], 1000);
    const nlohmann::json& menu = dump["cheatMenu"];
    EXPECT_EQ(menu["open"], true);
    std::vector<std::string> labels;
    for (const nlohmann::json& widget : menu["widgets"]) {
        labels.push_back(widget["label"]);
    }
    EXPECT_EQ(labels,
              (std::vector<std::string>{"Coins", "Score", "Permanent upgrades", "Run", "God mode",
                                        "Time scale", "Offline time (0:00:00m)", "Modifiers",
                                        "Save game and clock", "Save game window", "Screen guides",
                                        "Additional Info:"}));
    // Widgets are addressed by their place in the label list above: 4 is "God mode", 5 "Time
    // scale" and 11 "Additional Info:". A new row shifts these numbers. The time scale is the text
    // of an input field, which one press of "+" brought to "1.1".
    EXPECT_EQ(menu["widgets"][4]["toggle"], true);
    EXPECT_EQ(menu["widgets"][5]["input"], "1.1");
    // The build wrote its own information, which the info row shows.
    EXPECT_TRUE(menu["widgets"][11]["info"].contains("Build date:")) << menu["widgets"][11].dump();
    // Development objects say that they are there.
    EXPECT_NE(lastErrors.find("[Debug Only] object 'Cheats' is present and enabled in this build."),
              std::string::npos);
}

TEST_F(CheatMenuRun, ScoreButtonsPassTheirAuthoredValue) {
    // The menu is not opened first, so cheats from a script work while it is closed. The order
    // matters: setting 5000 and then adding 100 gives 5100, while the reverse would end at 5000.
    const nlohmann::json dump =
        Launch({R"({"t": 0.2, "cheat": "Score = 5000"})", R"({"t": 0.3, "cheat": "Score +100"})"}, 40);
    EXPECT_EQ(dump["score"], 5100);
}

TEST_F(CheatMenuRun, HoldingTheTopLeftCornerForASecondOpensTheMenuAndAShortPressDoesNot) {
    struct Case {
        const char* release;
        bool opened;
    };
    // 540 x 960 by default; screen positions grow upwards, so the top-left corner is near y = 960.
    for (const Case& hold :
         {Case{R"({"t": 1.4, "release": true})", true}, Case{R"({"t": 0.7, "release": true})", false}}) {
        // The press lands 20 units from the left and 960 - 940 = 20 from the top. Released at 1.4
        // it was held for 1.2 seconds, past the one-second mark; released at 0.7 it was held for
        // 0.5.
        const nlohmann::json dump = Launch({R"({"t": 0.2, "press": [20, 940]})", hold.release}, 100);
        EXPECT_EQ(dump["cheatMenu"]["open"], hold.opened) << hold.release;
    }
}

TEST_F(CheatMenuRun, TheInterfaceSwitchShowsItsObjectAndHidesItAgain) {
    // Returns a copy of the widget, because the dump passed in is a temporary that is gone once
    // the call's full expression ends.
    const auto guides = [](const nlohmann::json& dump) {
        for (const nlohmann::json& widget : dump["cheatMenu"]["widgets"]) {
            if (widget["kind"] == "spawnUITemplate") {
                return widget;
            }
        }
        return nlohmann::json();
    };
    const nlohmann::json shown = guides(Launch({R"({"t": 0.2, "cheat": "Screen guides"})"}, 30));
    EXPECT_EQ(shown["label"], "Screen guides");
    EXPECT_EQ(shown["toggle"], true);
    EXPECT_EQ(shown["shown"], true);
    // This launch shares its data folder with the one above, so the switch must also start off
    // here: had it been kept on, two presses would leave it on again.
    const nlohmann::json hidden = guides(
        Launch({R"({"t": 0.2, "cheat": "Screen guides"})", R"({"t": 0.3, "cheat": "Screen guides"})"}, 30));
    EXPECT_EQ(hidden["toggle"], false);
    EXPECT_EQ(hidden["shown"], false);
}

// The overlay's title bar colour across the top of the window.
bool TitleBarBlue(const glm::ivec3& colour) {
    // Each channel may differ by at most 7, so red from 34 to 48 passes.
    return std::abs(colour.r - 41) < 8 && std::abs(colour.g - 74) < 8 && std::abs(colour.b - 122) < 8;
}

TEST_F(CheatMenuRun, TheOpenMenuIsDrawnOverTheGameInAWindowAndLeavesNothingWhenClosed) {
    // Launch is headless and yields a state dump, so the window run has its own launcher. Both use
    // the same script file, and each picture is read before the next run overwrites it.
    const auto shoot = [&](const std::vector<std::string>& lines) {
        {
            std::ofstream script(folder / "input.txt");
            for (const std::string& line : lines) {
                script << line << '\n';
            }
        }
        GameProcess game({"--frames", "20", "--window-size", "540x960", "--data-dir", data.string(),
                          "--input-script", (folder / "input.txt").string(), "--screenshot",
                          (folder / "shot.png").string()},
                         {"SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=detect_leaks=0",
                          "XDG_RUNTIME_DIR=" + folder.string()});
        EXPECT_EQ(game.Wait(), 0) << game.ErrorOutput();
        return ReadPicture(folder / "shot.png");
    };
    const auto titleBar = [](const Picture& picture) {
        return picture.CountIn({0, 4}, {picture.width, 16}, TitleBarBlue);
    };
    const Picture open = shoot({R"({"t": 0.05, "key": "F10"})"});
    ASSERT_EQ(open.width, 540);
    // The strip from y 4 to 16 holds 12 rows of 540 pixels, 6480 in all. Asking for more than 6000
    // leaves some room for pixels of another colour.
    EXPECT_GT(titleBar(open), 500 * 12) << "the menu's title bar spans the top";
    const Picture closed = shoot({R"({"t": 0.05, "key": "F10"})", R"({"t": 0.15, "key": "F10"})"});
    // Without this check a picture of no width would also count 0 title bar pixels and pass.
    ASSERT_EQ(closed.width, 540);
    EXPECT_EQ(titleBar(closed), 0);
}

TEST_F(CheatMenuRun, WipingTheSaveGameLeavesAFreshSaveThatTheNextLaunchReads) {
    EXPECT_EQ(Launch({R"({"t": 0.2, "cheat": "Add 1000 coins"})"}, 30)["purse"], 1000);
    const nlohmann::json wiped = Launch({R"({"t": 0.2, "cheat": "Wipe the save game"})"}, 60);
    EXPECT_EQ(wiped["purse"], 0);
    // An empty script presses nothing, so this purse comes from the stored save alone.
    const nlohmann::json next = Launch({}, 30);
    EXPECT_EQ(next["purse"], 0);
    // The preferences survive the wipe, and the next launch reads both stores.
    EXPECT_EQ(next["LaunchCount"], wiped["LaunchCount"].get<int>() + 1);
}

} // namespace
} // namespace floorbound
