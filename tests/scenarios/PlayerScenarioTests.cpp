#include "GameProcess.h"
#include "SceneCopy.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace floorbound {
namespace {

using testing::AddDevelopmentRunKeys;
using testing::GameProcess;
using testing::NewTemporaryFolder;
using testing::OverrideLevelController;
using testing::ReadFile;

// Runs of the real game with the real character: F1 starts a run (the level controller makes the
// character), the input script steers it, and the enemies of the room fight it.
struct PlayerRun : ::testing::Test {
    std::filesystem::path folder = NewTemporaryFolder("player");
    ~PlayerRun() override { std::filesystem::remove_all(folder); }

    // The shipped scene with the development keys added, always building `room`; `unarmed` takes the
    // weapon away, so that the enemies win.
    std::string Scene(const std::string& room, bool unarmed = false) const {
        nlohmann::json scene = nlohmann::json::parse(ReadFile("content/scene.json"));
        nlohmann::json empty = nlohmann::json::array();
        for (nlohmann::json& object : scene["objects"]) {
            for (nlohmann::json& component : object.contains("components") ? object["components"] : empty) {
                if (unarmed && component["type"] == "GameController") {
                    component["projectileController"] = nullptr;
                }
            }
        }
        OverrideLevelController(scene, {{"forceTestLevel", true}, {"testLevelTemplate", room}});
        AddDevelopmentRunKeys(scene, nullptr);
        std::ofstream(folder / "scene.json") << scene.dump(2);
        return (folder / "scene.json").string();
    }

    std::string Script(const std::string& lines) const {
        std::ofstream(folder / "input.txt") << lines;
        return (folder / "input.txt").string();
    }

    nlohmann::json Play(const std::string& scene, const std::string& script, int frames) const {
        const std::filesystem::path dump = folder / "dump.json";
        std::filesystem::remove_all(folder / "data");
        GameProcess game({"--headless", "--frames", std::to_string(frames), "--seed", "5", "--data-dir",
                          (folder / "data").string(), "--scene", scene, "--input-script", script,
                          "--dump-state", dump.string()});
        EXPECT_EQ(game.Wait(), 0) << game.ErrorOutput();
        return nlohmann::json::parse(ReadFile(dump));
    }
};

TEST_F(PlayerRun, TheCharacterIsMadeWithTheRunAndWalksWhereTheStickPoints) {
    const std::string scene = Scene("rooms/room_01_courtyard");
    // One second up the room with the stick, then half a second to the right with a drag.
    const nlohmann::json dump = Play(scene, Script(R"({"t": 0.1, "key": "F1"}
{"t": 0.5, "stick": [0, 1]}
{"t": 1.5, "stick": [0, 0]}
{"t": 1.6, "press": [270, 700]}
{"t": 1.7, "move": [370, 700]}
{"t": 2.2, "release": true}
)"),
                                     150);
    const nlohmann::json& player = dump["player"];
    ASSERT_TRUE(player.is_object()) << dump.dump(2);
    EXPECT_EQ(player["alive"], true);
    EXPECT_EQ(player["health"], player["maxHealth"]);
    EXPECT_GT(player["maxHealth"].get<int>(), 0);
    const double z = player["position"][2].get<double>();
    const double x = player["position"][0].get<double>();
    EXPECT_GT(z, 4) << "a second up the room at full deflection";
    EXPECT_GT(x, 1) << "the drag to the right";
    EXPECT_NEAR(player["position"][1].get<double>(), 0, 0.01);
}

TEST_F(PlayerRun, EnemiesThatReachTheCharacterKillIt) {
    const std::string scene = Scene("rooms/room_01_courtyard", true);
    // Up to the grunts and standing there.
    const nlohmann::json dump = Play(scene, Script(R"({"t": 0.1, "key": "F1"}
{"t": 0.5, "stick": [0, 1]}
{"t": 1.6, "stick": [0, 0]}
)"),
                                     3600);
    const nlohmann::json& player = dump["player"];
    ASSERT_TRUE(player.is_object()) << dump.dump(2);
    EXPECT_EQ(player["alive"], false);
    EXPECT_EQ(player["health"], 0);
    EXPECT_TRUE(player["target"].is_null());
}

} // namespace
} // namespace floorbound
