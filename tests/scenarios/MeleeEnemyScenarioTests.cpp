/*
 * Plays the game headless against one enemy kind at a time and judges the fight from the trace
 * file the game writes. Play prepares a private copy of the content, runs the process to its end
 * and returns the traced states in order. Watch then folds those states into a Seen for one kind,
 * and the tests assert on that. Nothing is shared between tests, since each fixture object has its
 * own temporary folder.
 */
#include "GameProcess.h"
#include "SceneCopy.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace floorbound {
namespace {

using testing::GameProcess;
using testing::NewTemporaryFolder;
using testing::OverrideLevelController;
using testing::ReadFile;

// The shipped game over a copy of the shipped content whose only room is the courtyard holding one
// enemy of the kind under test, `distance` units in front of where the character enters. F1 starts the run;
// the character stands still and fires by itself. The state is traced every half second.
class MeleeRun : public ::testing::Test {
protected:
    std::filesystem::path folder = NewTemporaryFolder("melee");
    std::filesystem::path content = folder / "content";
    ~MeleeRun() override { std::filesystem::remove_all(folder); }

    // Call this once per test: the copy has no overwrite option, so a second call would throw on
    // the files already there. A test that needs two kinds watches the same returned states twice.
    std::vector<nlohmann::json> Play(const std::string& kind, float distance, int frames) {
        std::filesystem::copy("content", content, std::filesystem::copy_options::recursive);
        testing::WithoutLevelScaling(content);
        nlohmann::json room =
            nlohmann::json::parse(ReadFile(content / "templates/rooms/room_01_courtyard.json"));
        room["name"] = "Pen";
        for (nlohmann::json& child : room["children"]) {
            if (child["name"] == "Enemies") {
                // The outer braces make an array with one object in it, so whatever enemies the
                // courtyard had are replaced, not added to.
                child["children"] = {{{"template", "enemies/" + kind},
                                      {"position", {0, 0, distance}},
                                      {"rotation", {0, 180, 0}}}};
            }
        }
        std::ofstream(content / "templates/rooms/melee_pen.json") << room.dump(2);
        nlohmann::json scene = nlohmann::json::parse(ReadFile(content / "scene.json"));
        OverrideLevelController(scene, {{"forceTestLevel", true}, {"testLevelTemplate", "rooms/melee_pen"}});
        testing::AddDevelopmentRunKeys(scene, "testing/stand_in_character");
        std::ofstream(content / "scene_melee.json") << scene.dump(2);
        std::ofstream(folder / "input.txt") << R"({"t": 0.2, "key": "F1"})" << '\n';

        const std::filesystem::path trace = folder / "trace.jsonl";
        GameProcess game({"--headless", "--frames", std::to_string(frames), "--seed", "3", "--data-dir",
                          (folder / "data").string(), "--content", content.string(), "--scene",
                          "scene_melee.json", "--input-script", (folder / "input.txt").string(),
                          "--trace-state", trace.string()});
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one. After a failed run the states traced so far are still
        // returned, possibly none.
        EXPECT_EQ(game.Wait(), 0) << game.ErrorOutput();
        std::vector<nlohmann::json> states;
        std::ifstream lines(trace);
        for (std::string line; std::getline(lines, line);) {
            states.push_back(nlohmann::json::parse(line));
        }
        return states;
    }

    // What the trace saw of the kind: the states it showed, whether it hurt the character, and whether
    // it was still there at the end.
    struct Seen {
        std::set<std::string> states;
        std::set<std::string> kinds;
        bool characterHurt = false;
        // Starts as true, and roomCleared as false, so that a trace with no usable state fails the
        // tests instead of passing them.
        bool presentAtEnd = true;
        bool roomCleared = false;
    };
    static Seen Watch(const std::vector<nlohmann::json>& states, const std::string& kind) {
        Seen seen;
        for (const nlohmann::json& state : states) {
            if (state.value("screen", "") != "inGame" || !state["player"].is_object()) {
                continue;
            }
            const nlohmann::json& player = state["player"];
            // Once true it stays true, so a single traced state below full health is enough.
            seen.characterHurt |= player["health"].get<int>() < player["maxHealth"].get<int>();
            bool present = false;
            for (const nlohmann::json& enemy : state.value("enemies", nlohmann::json::array())) {
                seen.kinds.insert(enemy["kind"].get<std::string>());
                if (enemy["kind"] == kind) {
                    present = true;
                    seen.states.insert(enemy["state"].get<std::string>());
                }
            }
            // Overwritten by each counted state, so the last one decides. A missing enemiesAlive
            // reads as -1 and does not count as cleared.
            seen.presentAtEnd = present;
            seen.roomCleared = state.value("enemiesAlive", -1) == 0;
        }
        return seen;
    }
};

TEST_F(MeleeRun, APackLeaderCallsFollowersThatRushTheCharacterAndTheWholePackCanBeShotDown) {
    const std::vector<nlohmann::json> states = Play("pack_leader", 6, 2400);
    const Seen leader = Watch(states, "Pack leader");
    const Seen followers = Watch(states, "Pack follower");
    EXPECT_TRUE(leader.states.count("calling")) << "it stopped and called its pack";
    EXPECT_TRUE(followers.states.count("appearing"));
    EXPECT_TRUE(followers.states.count("walking")) << "the followers went for the character";
    EXPECT_FALSE(leader.presentAtEnd) << "the leader was killed";
    // roomCleared comes from the count of all living enemies, not of one kind, so the leader's
    // result covers the followers too.
    EXPECT_TRUE(leader.roomCleared) << "and its followers with it: none was left where it cannot be reached";
}

TEST_F(MeleeRun, AJumperLeapsOntoTheCharacterStompsItAndCanBeShotDown) {
    const Seen seen = Watch(Play("jumper", 9, 1800), "Jumper");
    EXPECT_TRUE(seen.states.count("jumping"));
    EXPECT_TRUE(seen.characterHurt) << "a stomp landed";
    EXPECT_FALSE(seen.presentAtEnd);
    EXPECT_TRUE(seen.roomCleared);
}

TEST_F(MeleeRun, AChargerWindsUpChargesIsStunnedAndCanBeShotDown) {
    const Seen seen = Watch(Play("charger", 9, 1800), "Charger");
    // A state is seen only if a half-second sample falls within it, so a much shorter wind-up,
    // charge or stun could go unnoticed here.
    EXPECT_TRUE(seen.states.count("winding up"));
    EXPECT_TRUE(seen.states.count("charging"));
    EXPECT_TRUE(seen.states.count("stunned"));
    EXPECT_TRUE(seen.characterHurt) << "a charge rammed the character";
    EXPECT_FALSE(seen.presentAtEnd);
    EXPECT_TRUE(seen.roomCleared);
}

} // namespace
} // namespace floorbound
