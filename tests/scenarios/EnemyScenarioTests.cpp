/*
 * Builds a private copy of the content with a test room full of enemies, plays it headless for
 * several lengths of time, and checks how the enemies' behaviour develops. The fixture's
 * constructor writes the room, the scene that forces it and the input script; after that, each
 * play is a new process over those files. The test compares an early, a middle and a late state
 * dump.
 */
#include "GameProcess.h"
#include "SceneCopy.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

namespace floorbound {
namespace {

using testing::AddDevelopmentRunKeys;
using testing::GameProcess;
using testing::NewTemporaryFolder;
using testing::OverrideLevelController;
using testing::ReadFile;

// The shipped game over a copy of the shipped content with one extra room: a pen in which brutes and
// grunts stand 7 to 9 units from where the character enters. F1 starts the run.
struct EnemyRun : ::testing::Test {
    // The declaration order matters: content is initialised from folder, so folder has to come
    // first.
    std::filesystem::path folder = NewTemporaryFolder("enemies");
    std::filesystem::path content = folder / "content";

    EnemyRun() {
        std::filesystem::copy("content", content, std::filesystem::copy_options::recursive);
        testing::WithoutLevelScaling(content);
        // Starting from an existing room keeps everything but its name and the children of its
        // "Enemies" node.
        nlohmann::json room =
            nlohmann::json::parse(ReadFile(content / "templates/rooms/room_01_courtyard.json"));
        room["name"] = "Pen";
        for (nlohmann::json& child : room["children"]) {
            if (child["name"] == "Enemies") {
                child["children"] = nlohmann::json::array();
                // Each pair is x and z on the floor, with height 0. From the room's origin the
                // grunts stand hypot(2, 7) = 7.28 away, the outer brutes hypot(3, 8) = 8.54 and
                // the middle one 9.
                const std::pair<const char*, std::array<float, 2>> placed[] = {{"enemies/brute", {-3, 8}},
                                                                               {"enemies/brute", {3, 8}},
                                                                               {"enemies/brute", {0, 9}},
                                                                               {"enemies/grunt", {-2, 7}},
                                                                               {"enemies/grunt", {2, 7}}};
                for (const auto& [kind, position] : placed) {
                    child["children"].push_back({{"template", kind},
                                                 {"position", {position[0], 0, position[1]}},
                                                 {"rotation", {0, 180, 0}}});
                }
            }
        }
        std::ofstream(content / "templates/rooms/enemy_pen.json") << room.dump(2);

        nlohmann::json scene = nlohmann::json::parse(ReadFile(content / "scene.json"));
        // The template name is the path of the file written above without its templates folder and
        // .json ending, so the two must change together.
        OverrideLevelController(scene, {{"forceTestLevel", true}, {"testLevelTemplate", "rooms/enemy_pen"}});
        AddDevelopmentRunKeys(scene, "testing/stand_in_character");
        std::ofstream(content / "scene_enemies.json") << scene.dump(2);
        std::ofstream(folder / "input.txt") << R"({"t": 0.2, "key": "F1"})" << '\n';
    }
    ~EnemyRun() override { std::filesystem::remove_all(folder); }

    // Each call plays from the beginning with the same seed, the same input and no save, so that
    // dumps of different lengths can be read as moments of one run.
    nlohmann::json Play(int frames) const {
        const std::filesystem::path dump = folder / "dump.json";
        std::filesystem::remove_all(folder / "data");
        GameProcess game({"--headless", "--frames", std::to_string(frames), "--seed", "5", "--data-dir",
                          (folder / "data").string(), "--content", content.string(), "--scene",
                          "scene_enemies.json", "--input-script", (folder / "input.txt").string(),
                          "--dump-state", dump.string()});
        EXPECT_EQ(game.Wait(), 0) << game.ErrorOutput();
        return nlohmann::json::parse(ReadFile(dump));
    }
};

// Index 1, the height, is left out: from (-2, 0, 7) to the origin the distance is the square root
// of 4 + 49, about 7.28.
double HorizontalDistance(const nlohmann::json& from, const nlohmann::json& to) {
    return std::hypot(from[0].get<double>() - to[0].get<double>(),
                      from[2].get<double>() - to[2].get<double>());
}

TEST_F(EnemyRun, TheEnemiesOfARoomWaitChaseTheCharacterAndStrikeIt) {
    // Frame 20: the room is built and its enemies held by the start-up delay; frame 480: 8 seconds on,
    // when the slow brutes have just closed in; frame 720: their blows have had time to land.
    const nlohmann::json held = Play(20);
    const nlohmann::json later = Play(480);
    const nlohmann::json struck = Play(720);

    // The count is asserted first, as the loop below would pass on an empty list without checking
    // anything.
    ASSERT_EQ(held["enemies"].size(), 5u);
    for (const nlohmann::json& enemy : held["enemies"]) {
        EXPECT_EQ(enemy["state"], "idle") << enemy;
        EXPECT_EQ(enemy["health"], enemy["maxHealth"]) << enemy;
        // The limit lies a little under the 7.28 units of the nearest grunts, so an enemy that had
        // already started walking towards the character would soon fall below it.
        EXPECT_GE(HorizontalDistance(enemy["position"], held["player"]["position"]), 6.9) << enemy;
    }

    const nlohmann::json& player = later["player"];
    ASSERT_FALSE(later["enemies"].empty()) << "brutes outlast eight seconds of fire";
    // Counts the enemies within 4 units. Farther ones must be doing something other than idling,
    // while the near ones are exempt for the reason given in the loop.
    int close = 0;
    for (const nlohmann::json& enemy : later["enemies"]) {
        const bool near = HorizontalDistance(enemy["position"], player["position"]) < 4;
        // One that has closed in drops to idle for a frame whenever the character steps out of its reach.
        if (!near) {
            EXPECT_NE(enemy["state"], "idle") << enemy;
        }
        close += near ? 1 : 0;
    }
    EXPECT_GT(close, 0) << "somebody caught up with the character";
    EXPECT_LT(struck["player"]["health"].get<int>(), struck["player"]["maxHealth"].get<int>())
        << "and hit it";
    // Five were placed, so fewer than five left means at least one death, which the coin check
    // below depends on.
    ASSERT_LT(struck["enemies"].size(), 5u) << "the character's fire killed some";
    // Collected coins and those still lying on the floor are added, so the result does not depend
    // on how many the character has picked up: 4 collected and 6 on the floor make the required
    // 10.
    EXPECT_GE(struck["runCoins"]["coreValue"].get<double>() + struck["coinsOnFloor"].get<double>(), 10)
        << "and each of them dropped its coins";
}

} // namespace
} // namespace floorbound
