#include "GameProcess.h"
#include "SceneCopy.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

namespace floorbound {
namespace {

using testing::GameProcess;
using testing::NewTemporaryFolder;
using testing::ReadFile;
using testing::WithoutUpgradeOffers;

struct Screen {
    const char* size;
};

// The bot plays two runs on a tall phone, a taller phone and a tablet; every half second of play the
// character and both side walls of its room must be on screen, and between runs nothing of a room
// may be left behind the menus.
class CameraOnScreen : public ::testing::TestWithParam<Screen> {
protected:
    std::filesystem::path folder = NewTemporaryFolder("camera");
    ~CameraOnScreen() override { std::filesystem::remove_all(folder); }
};

TEST_P(CameraOnScreen, KeepsTheCharacterAndTheRoomsWidthInViewOverTwoRuns) {
    const std::filesystem::path trace = folder / "trace.jsonl";
    // Without upgrade offers: the bot's picks make later runs last far longer than a camera check needs.
    // Without the floors' level scaling: the check needs many rooms, whatever the tuning of their enemies.
    const std::filesystem::path content = folder / "content";
    std::filesystem::copy("content", content, std::filesystem::copy_options::recursive);
    testing::WithoutLevelScaling(content);
    nlohmann::json scene = nlohmann::json::parse(ReadFile("content/scene.json"));
    WithoutUpgradeOffers(scene);
    std::ofstream(folder / "scene.json") << scene.dump(2);
    GameProcess game({"--headless", "--bot", "--runs", "2", "--seed", "2", "--window-size", GetParam().size,
                      "--data-dir", (folder / "data").string(), "--content", content.string(), "--scene",
                      (folder / "scene.json").string(), "--trace-state", trace.string()});
    ASSERT_EQ(game.Wait(), 0) << game.ErrorOutput();

    std::ifstream lines(trace);
    int checked = 0;
    int floorsPlayed = 0;
    int previousLevel = 0;
    bool sawMenuAfterRun = false;
    bool runStarted = false;
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json state = nlohmann::json::parse(line);
        const std::string screen = state.value("screen", "");
        if (screen == "mainMenu" && runStarted) {
            sawMenuAfterRun = true;
            EXPECT_EQ(state["enemiesAlive"], 0) << "frame " << state["frames"] << ": the run's room is gone";
            EXPECT_TRUE(state["player"].is_null()) << "frame " << state["frames"];
        }
        if (screen != "inGame" || !state["player"].is_object() || !state["player"].value("alive", false)) {
            continue;
        }
        runStarted = true;
        const int level = state.value("level", 0);
        if (level != previousLevel) {
            floorsPlayed += 1;
            previousLevel = level;
        }
        const nlohmann::json& viewport = state["player"]["viewport"];
        const nlohmann::json& walls = state["camera"]["roomViewport"];
        ASSERT_TRUE(viewport.is_array() && walls.is_array()) << line;
        const std::string where = "frame " + state["frames"].dump() + ", floor " + std::to_string(level);
        EXPECT_GE(viewport[0].get<double>(), 0.0) << where;
        EXPECT_LE(viewport[0].get<double>(), 1.0) << where;
        EXPECT_GE(viewport[1].get<double>(), 0.0) << where;
        EXPECT_LE(viewport[1].get<double>(), 1.0) << where;
        EXPECT_GE(walls[0].get<double>(), 0.0) << where << ": the left wall is off screen";
        EXPECT_LE(walls[1].get<double>(), 1.0) << where << ": the right wall is off screen";
        checked += 1;
    }
    EXPECT_GE(floorsPlayed, 10) << "two runs of the bot cover at least ten floors";
    EXPECT_GT(checked, 100);
    EXPECT_TRUE(sawMenuAfterRun);
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraOnScreen,
                         ::testing::Values(Screen{"540x960"}, Screen{"1080x2400"}, Screen{"768x1024"}),
                         [](const ::testing::TestParamInfo<Screen>& screen) {
                             std::string name = screen.param.size;
                             std::replace(name.begin(), name.end(), 'x', '_');
                             return "Screen" + name;
                         });

} // namespace
} // namespace floorbound
