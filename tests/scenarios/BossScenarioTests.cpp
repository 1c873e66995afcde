/*
 * Plays the game headless in the shipped boss rooms and judges it by the state it dumps on exit.
 * Play does the work for both tests: it edits the scene in memory, writes it and a key script to
 * the fixture's temporary folder, runs the game process to its end and returns the parsed dump.
 * The tests differ in the bot, the weapon and the number of frames; the room comes from the test
 * parameter. Scene and script must be complete on disk before the process starts, and the dump is
 * read only after it has ended.
 */
#include "GameProcess.h"
#include "SceneCopy.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace floorbound {
namespace {

using testing::GameProcess;
using testing::NewTemporaryFolder;
using testing::OverrideLevelController;
using testing::ReadFile;

// The real game in one of the shipped boss rooms, every floor of the run: F1 starts a run with the
// scene's own character and, when `strong`, F7 gives its weapon a strong set of modifiers.
struct BossRoom : ::testing::TestWithParam<const char*> {
    std::filesystem::path folder = NewTemporaryFolder("bosses");
    // Runs also when an ASSERT leaves the test early, so no folder stays behind.
    ~BossRoom() override { std::filesystem::remove_all(folder); }

    // `strong`: F7 arms the weapon with the modifiers; otherwise the character has no weapon at all.
    nlohmann::json Play(bool bot, bool strong, int frames) const {
        nlohmann::json scene = nlohmann::json::parse(ReadFile("content/scene.json"));
        if (!strong) {
            // A named variable and not a temporary: with two lvalues the ?: below yields a
            // reference into the scene. With a temporary it would yield a copy, and the weapon
            // would be removed from that copy only.
            nlohmann::json none = nlohmann::json::array();
            for (nlohmann::json& object : scene["objects"]) {
                for (nlohmann::json& component :
                     object.contains("components") ? object["components"] : none) {
                    if (component["type"] == "GameController") {
                        component["projectileController"] = nullptr;
                    }
                }
            }
        }
        OverrideLevelController(scene, {{"forceTestLevel", true}, {"testLevelTemplate", GetParam()}});
        nlohmann::json modifiers = nlohmann::json::array();
        for (const char* modifierId :
             {"ForwardModifier", "MultipleShotsModifier", "CriticalChanceModifier",
              "CriticalMultiplierModifier", "ReloadModifier", "DamageModifier", "HomingMissileModifier"}) {
            modifiers.push_back({{"modifierId", modifierId}, {"level", 3}});
        }
        scene["objects"].push_back(
            {{"name", "Development"},
             {"components",
              {{{"type", "DevelopmentRunKeys"}, {"standInTemplate", nullptr}, {"modifiers", modifiers}}}}});
        std::ofstream(folder / "scene.json") << scene.dump(2);
        std::ofstream input(folder / "input.txt");
        input << R"({"t": 0.2, "key": "F1"})" << '\n';
        if (strong) {
            input << R"({"t": 0.4, "key": "F7"})" << '\n';
        }
        // `input` lives on until Play returns, so without this call the keys could still sit in
        // its buffer while the game reads the file.
        input.close();
        const std::filesystem::path dump = folder / "dump.json";
        std::vector<std::string> arguments{"--headless",
                                           "--frames",
                                           std::to_string(frames),
                                           "--seed",
                                           "3",
                                           "--data-dir",
                                           (folder / "data").string(),
                                           "--scene",
                                           (folder / "scene.json").string(),
                                           "--input-script",
                                           (folder / "input.txt").string(),
                                           "--dump-state",
                                           dump.string()};
        if (bot) {
            arguments.push_back("--bot");
        }
        GameProcess game(arguments);
        // EXPECT, since ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(game.Wait(), 0) << game.ErrorOutput();
        return nlohmann::json::parse(ReadFile(dump));
    }
};

TEST_P(BossRoom, TheBotWithAStrongWeaponBeatsTheBossFloorAfterFloor) {
    // 2400 frames are 40 seconds of game time, at the 60 frames a second by which 3600 make a
    // minute.
    const nlohmann::json dump = Play(true, true, 2400);
    ASSERT_TRUE(dump["player"].is_object()) << dump.dump(2);
    EXPECT_TRUE(dump["player"]["alive"]);
    EXPECT_GE(dump["level"].get<int>(), 3)
        << "the boss of the first two floors beaten and their gateway taken";
    EXPECT_GE(dump["runCoins"]["coreExponent"].get<int>(), 3)
        << "a boss pays in thousands: " << dump["runCoins"];
}

// A minute of game time is more than enough: standing still is no way to survive a boss.
TEST_P(BossRoom, TheBossKillsAnUnarmedCharacterThatStandsStillWithinAMinute) {
    // "arena" occurs in rooms/boss_01_arena but not in rooms/boss_02_throne_room, so the second
    // counts as the splitter; so would a further room without that word.
    const bool titan = std::string(GetParam()).find("arena") != std::string::npos;
    const nlohmann::json dump = Play(false, false, 3600);
    ASSERT_TRUE(dump["boss"].is_object()) << dump.dump(2);
    EXPECT_EQ(dump["boss"]["kind"], titan ? "titan" : "splitter");
    // Without this check a boss with 0 of 0 health would pass the comparison below.
    EXPECT_GT(dump["boss"]["totalHealth"].get<int>(), 0);
    EXPECT_EQ(dump["boss"]["health"], dump["boss"]["totalHealth"]) << "nothing shot at it";
    ASSERT_TRUE(dump["player"].is_object()) << dump.dump(2);
    EXPECT_EQ(dump["player"]["health"], 0);
    EXPECT_FALSE(dump["player"]["alive"]);
    EXPECT_EQ(dump["screen"], "gameOver");
}

INSTANTIATE_TEST_SUITE_P(ShippedBossRooms, BossRoom,
                         ::testing::Values("rooms/boss_01_arena", "rooms/boss_02_throne_room"));

} // namespace
} // namespace floorbound
