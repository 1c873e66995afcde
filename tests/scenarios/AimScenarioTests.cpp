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

// A room with one standing enemy straight ahead of where the character enters and a pillar beside the
// line between them, `pillarX` to the right. The character stands still and aims by itself.
nlohmann::json PlayPillarRoom(const std::filesystem::path& folder, double pillarX) {
    const std::filesystem::path content = folder / "content";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::filesystem::copy("content", content, std::filesystem::copy_options::recursive);
    nlohmann::json room = nlohmann::json::parse(ReadFile(content / "templates/rooms/room_01_courtyard.json"));
    room["name"] = "Pillar";
    for (nlohmann::json& child : room["children"]) {
        if (child["name"] == "Enemies") {
            child["children"] = {{{"template", "testing/standing_boss"}, {"position", {0, 0, 9}}}};
        } else if (child["name"] == "Obstacles") {
            child["children"] = {{{"template", "rooms/parts/pillar"}, {"position", {pillarX, 1.25, 4}}}};
        } else if (child["name"] == "Nests") {
            child["children"] = nlohmann::json::array();
        }
    }
    std::ofstream(content / "templates/rooms/pillar_room.json") << room.dump(2);
    nlohmann::json scene = nlohmann::json::parse(ReadFile(content / "scene.json"));
    OverrideLevelController(scene, {{"forceTestLevel", true}, {"testLevelTemplate", "rooms/pillar_room"}});
    AddDevelopmentRunKeys(scene, "testing/stand_in_character");
    std::ofstream(content / "scene_pillar.json") << scene.dump(2);
    std::ofstream(folder / "input.txt") << R"({"t": 0.2, "key": "F1"})" << '\n';

    const std::filesystem::path dump = folder / "dump.json";
    GameProcess game({"--headless", "--frames", "300", "--seed", "5", "--data-dir",
                      (folder / "data").string(), "--content", content.string(), "--scene",
                      "scene_pillar.json", "--input-script", (folder / "input.txt").string(), "--dump-state",
                      dump.string()});
    EXPECT_EQ(game.Wait(), 0) << game.ErrorOutput();
    return nlohmann::json::parse(ReadFile(dump));
}

TEST(AimScenario, AnEnemyIsAimedAtOnlyWhenAShotPassesThePillarBesideTheLineToIt) {
    // The pillar is 1.2 wide and a shot 0.18 in radius: its near face 0.1 from the line lets a thin
    // line past but not the shot, which would spend itself on the corner; 0.4 from it lets both past.
    struct Case {
        double pillarX;
        bool aimed;
    };
    const std::filesystem::path folder = NewTemporaryFolder("aim");
    for (const Case& test : {Case{0.7, false}, Case{1.0, true}}) {
        SCOPED_TRACE("pillar at x " + std::to_string(test.pillarX));
        const nlohmann::json state = PlayPillarRoom(folder, test.pillarX);
        ASSERT_TRUE(state["player"].is_object()) << state.dump();
        ASSERT_EQ(state["enemies"].size(), 1u);
        const nlohmann::json& enemy = state["enemies"][0];
        if (test.aimed) {
            EXPECT_EQ(state["player"]["target"], enemy["kind"]);
            EXPECT_LT(enemy["health"].get<int>(), enemy["maxHealth"].get<int>()) << "and the shots hit";
        } else {
            EXPECT_TRUE(state["player"]["target"].is_null()) << state["player"];
            EXPECT_EQ(state["player"]["shotsFired"], 0);
            EXPECT_EQ(enemy["health"], enemy["maxHealth"]);
        }
    }
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace floorbound
