/*
 * Gives the weapon a long list of modifiers at once, lets the fight play itself and checks that
 * the room is cleared and that a second launch repeats it. Play builds the scene and input script,
 * runs the game to its end and returns the dumped state. The list of ids drives both the scene
 * setup and the expected count, so the two stay in step.
 */
#include "GameProcess.h"
#include "SceneCopy.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace floorbound {
namespace {

using testing::GameProcess;
using testing::NewTemporaryFolder;
using testing::OverrideLevelController;
using testing::ReadFile;
using testing::WithoutUpgradeOffers;

// Ids must be distinct: the dump keys its modifiers by id, so a repeated one would appear once
// there and the size check would fail. A new id added here is given level 2 without further
// changes.
constexpr const char* everyModifier[] = {"ForwardModifier",        "BackwardModifier",
                                         "SidewaysModifier",       "DiagonalModifier",
                                         "MultipleShotsModifier",  "BounceModifier",
                                         "PiercingModifier",       "RicochetModifier",
                                         "CriticalChanceModifier", "CriticalMultiplierModifier",
                                         "ReloadModifier",         "DamageModifier",
                                         "KnockbackModifier",      "DeathBombModifier",
                                         "InstaKillModifier",      "BlackHoleModifier",
                                         "HomingMissileModifier",  "GrenadeLobModifier"};

// Runs of the real game with the development keys: F1 starts a run in a fixed room, F7 gives the weapon
// every modifier kind (the forward one at level 3, the others at level 2).
struct ModifierRun : ::testing::Test {
    std::filesystem::path folder = NewTemporaryFolder("modifiers");
    ~ModifierRun() override { std::filesystem::remove_all(folder); }

    nlohmann::json Play(const std::string& room, int frames, int seed) const {
        nlohmann::json scene = nlohmann::json::parse(ReadFile("content/scene.json"));
        WithoutUpgradeOffers(scene);
        OverrideLevelController(scene, {{"forceTestLevel", true}, {"testLevelTemplate", room}});
        nlohmann::json modifiers = nlohmann::json::array();
        for (const char* modifierId : everyModifier) {
            // Converted to std::string because comparing the two char pointers would compare
            // addresses, not text.
            modifiers.push_back({{"modifierId", modifierId},
                                 {"level", std::string(modifierId) == "ForwardModifier" ? 3 : 2}});
        }
        scene["objects"].push_back(
            {{"name", "Development"},
             {"components",
              {{{"type", "DevelopmentRunKeys"}, {"standInTemplate", nullptr}, {"modifiers", modifiers}}}}});
        std::ofstream(folder / "scene.json") << scene.dump(2);
        // F7 follows 0.2 s after F1, since the character that carries the weapon is made when the
        // run starts.
        std::ofstream(folder / "input.txt") << R"({"t": 0.2, "key": "F1"})" << '\n'
                                            << R"({"t": 0.4, "key": "F7"})" << '\n';
        const std::filesystem::path dump = folder / "dump.json";
        // Clears the save of the previous call, so that two calls in one test start alike and can
        // be compared.
        std::filesystem::remove_all(folder / "data");
        GameProcess game({"--headless", "--frames", std::to_string(frames), "--seed", std::to_string(seed),
                          "--data-dir", (folder / "data").string(), "--scene",
                          (folder / "scene.json").string(), "--input-script", (folder / "input.txt").string(),
                          "--dump-state", dump.string()});
        EXPECT_EQ(game.Wait(), 0) << game.ErrorOutput();
        return nlohmann::json::parse(ReadFile(dump));
    }
};

TEST_F(ModifierRun, EveryModifierTogetherClearsARoomAndRepeatsForASeed) {
    const nlohmann::json first = Play("rooms/room_01_courtyard", 1200, 3);
    // ASSERT, because the lines below look up members by key, which needs an object.
    ASSERT_TRUE(first["player"].is_object());
    EXPECT_TRUE(first["player"]["alive"]);
    const nlohmann::json& modifiers = first["player"]["modifiers"];
    EXPECT_EQ(modifiers.size(), std::size(everyModifier));
    EXPECT_EQ(modifiers["ForwardModifier"], 3);
    EXPECT_EQ(modifiers["GrenadeLobModifier"], 2);
    EXPECT_EQ(first["enemiesAlive"], 0) << "every enemy was shot dead";
    EXPECT_TRUE(first["gatewayOpen"]);
    EXPECT_TRUE(first["specialProjectiles"].is_array());

    // Room, frame count and seed must all match the first call for the results to be comparable;
    // 1200 frames are 20 seconds of play.
    const nlohmann::json again = Play("rooms/room_01_courtyard", 1200, 3);
    EXPECT_EQ(again["player"]["shotsFired"], first["player"]["shotsFired"]) << "a seed repeats the fight";
    EXPECT_EQ(again["runCoins"], first["runCoins"]);
    EXPECT_EQ(again["specialProjectiles"], first["specialProjectiles"]);
}

} // namespace
} // namespace floorbound
