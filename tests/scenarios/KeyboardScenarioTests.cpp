/*
 * Checks that holding a direction key walks the character that way and that releasing it stops the
 * walk. A headless run shows only its final state, so the movement is pieced together from several
 * runs of the same script that end at different frames. Each run writes its scene and input,
 * starts from a fresh save and reads the position from the state dump. Comparing the positions
 * relies on the runs repeating each other up to the frame where the shorter one ends.
 */
#include "GameProcess.h"
#include "SceneCopy.h"

#include <glm/glm.hpp>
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

// The real character steered by the direction keys of a headless input script: F1 starts a run in
// the courtyard, whose enemies F2 kills so that nothing but the keys moves the character.
struct KeyboardRun : ::testing::Test {
    // The test framework builds a new fixture for each test, so no two tests share this folder.
    std::filesystem::path folder = NewTemporaryFolder("keyboard");
    ~KeyboardRun() override { std::filesystem::remove_all(folder); }

    std::string Scene() const {
        nlohmann::json scene = nlohmann::json::parse(ReadFile("content/scene.json"));
        OverrideLevelController(scene,
                                {{"forceTestLevel", true}, {"testLevelTemplate", "rooms/room_01_courtyard"}});
        AddDevelopmentRunKeys(scene, nullptr);
        std::ofstream(folder / "scene.json") << scene.dump(2);
        return (folder / "scene.json").string();
    }

    // The character's position after `frames` headless frames (60 a second) of holding `key` from 1 s
    // to 1.5 s.
    glm::vec3 PositionAfter(const std::string& key, int frames) const {
        const std::filesystem::path dump = folder / "dump.json";
        // The temporary stream closes at the end of the statement, so the script is complete on
        // disk before the game starts.
        std::ofstream(folder / "input.txt") << R"({"t": 0.1, "key": "F1"})" << '\n'
                                            << R"({"t": 0.8, "key": "F2"})" << '\n'
                                            << R"({"t": 1.0, "keyDown": ")" << key << R"("})" << '\n'
                                            << R"({"t": 1.5, "keyUp": ")" << key << R"("})" << '\n';
        // Without this, the second call would start from the save that the first one left behind.
        std::filesystem::remove_all(folder / "data");
        GameProcess game({"--headless", "--frames", std::to_string(frames), "--data-dir",
                          (folder / "data").string(), "--scene", Scene(), "--input-script",
                          (folder / "input.txt").string(), "--dump-state", dump.string()},
                         {"ASAN_OPTIONS=detect_leaks=0"});
        EXPECT_EQ(game.Wait(), 0) << game.ErrorOutput();
        const nlohmann::json player = nlohmann::json::parse(ReadFile(dump)).at("player");
        EXPECT_TRUE(player.is_object()) << "no character";
        // The expectation above records a failure but does not return, and indexing into a null
        // player would then throw.
        if (!player.is_object()) {
            return glm::vec3(0);
        }
        const nlohmann::json& position = player.at("position");
        return {position[0].get<float>(), position[1].get<float>(), position[2].get<float>()};
    }
};

TEST_F(KeyboardRun, AHeldDirectionKeyWalksTheCharacterAndItsReleaseStopsIt) {
    struct Case {
        const char* key;
        glm::vec3 direction; // world x to the right, z up the room
    };
    for (const Case& testCase : {Case{"W", {0, 0, 1}}, Case{"Left", {-1, 0, 0}}}) {
        SCOPED_TRACE(testCase.key);
        // At 60 frames a second these runs end at 0.97 s, just before the key goes down, at 1.6 s,
        // just after it comes up, and at 2.5 s.
        const glm::vec3 before = PositionAfter(testCase.key, 58);
        const glm::vec3 released = PositionAfter(testCase.key, 96);
        const glm::vec3 later = PositionAfter(testCase.key, 150);

        const glm::vec3 walked = released - before;
        EXPECT_GT(glm::dot(walked, testCase.direction), 2.0f) << "half a second towards the key";
        // Taking away the part along the key's direction leaves the sideways drift: for W, a walk
        // of (0.05, 0, 3) has 3 along z and a drift of 0.05, which passes.
        EXPECT_LT(glm::length(walked - glm::dot(walked, testCase.direction) * testCase.direction), 0.1f)
            << "and only that way";
        EXPECT_LT(glm::length(later - released), 0.05f) << "standing once the key is up";
    }
}

} // namespace
} // namespace floorbound
