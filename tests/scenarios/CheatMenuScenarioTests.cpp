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
            std::ofstream script(folder / "input.txt");
            for (const std::string& line : lines) {
                script << line << '\n';
            }
        }
        GameProcess game({"--headless", "--frames", std::to_string(frames), "--data-dir", data.string(),
                          "--input-script", (folder / "input.txt").string(), "--dump-state",
                          (folder / "dump.json").string()});
        EXPECT_EQ(game.Wait(), 0) << game.ErrorOutput();
        EXPECT_EQ(game.ErrorOutput().find("cheat menu has no button"), std::string::npos)
            << game.ErrorOutput();
        return nlohmann::json::parse(ReadFile(folder / "dump.json"));
    }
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
              (std::vector<std::string>{"Coins", "Permanent upgrades", "Run", "God mode", "Time scale",
                                        "Offline time (0:00:00m)", "Modifiers", "Save game and clock",
                                        "Save game window", "Additional Info:"}));
    EXPECT_EQ(menu["widgets"][3]["toggle"], true);
    EXPECT_EQ(menu["widgets"][4]["input"], "1.1");
    // The build wrote its own information, which the info row shows.
    EXPECT_TRUE(menu["widgets"][9]["info"].contains("Build date:")) << menu["widgets"][9].dump();
}

// The overlay's title bar colour across the top of the window.
bool TitleBarBlue(const glm::ivec3& colour) {
    return std::abs(colour.r - 41) < 8 && std::abs(colour.g - 74) < 8 && std::abs(colour.b - 122) < 8;
}

TEST_F(CheatMenuRun, TheOpenMenuIsDrawnOverTheGameInAWindowAndLeavesNothingWhenClosed) {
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
    EXPECT_GT(titleBar(open), 500 * 12) << "the menu's title bar spans the top";
    const Picture closed = shoot({R"({"t": 0.05, "key": "F10"})", R"({"t": 0.15, "key": "F10"})"});
    ASSERT_EQ(closed.width, 540);
    EXPECT_EQ(titleBar(closed), 0);
}

TEST_F(CheatMenuRun, WipingTheSaveGameLeavesAFreshSaveThatTheNextLaunchReads) {
    EXPECT_EQ(Launch({R"({"t": 0.2, "cheat": "Add 1000 coins"})"}, 30)["purse"], 1000);
    const nlohmann::json wiped = Launch({R"({"t": 0.2, "cheat": "Wipe the save game"})"}, 60);
    EXPECT_EQ(wiped["purse"], 0);
    const nlohmann::json next = Launch({}, 30);
    EXPECT_EQ(next["purse"], 0);
    // The preferences survive the wipe, and the next launch reads both stores.
    EXPECT_EQ(next["LaunchCount"], wiped["LaunchCount"].get<int>() + 1);
}

} // namespace
} // namespace floorbound
