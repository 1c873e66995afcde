#include "GameProcess.h"
#include "SceneCopy.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace floorbound {
namespace {

using testing::AddDevelopmentRunKeys;
using testing::GameProcess;
using testing::NewTemporaryFolder;
using testing::OverrideLevelController;
using testing::ReadFile;

// Runs of the real game, played through with the development keys: F1 starts a run (which closes the
// start menu) with the scene's character, F2 kills every enemy through the damage call, F3 puts the
// character into the level end, F4 kills it, F5 ends the run as the game-over screen does.
struct LevelRun : ::testing::Test {
    std::filesystem::path folder = NewTemporaryFolder("levels");
    ~LevelRun() override { std::filesystem::remove_all(folder); }

    // The shipped scene with the development keys added; `levelFields` overrides the level controller's.
    std::string Scene(const nlohmann::json& levelFields = nlohmann::json::object()) const {
        nlohmann::json scene = nlohmann::json::parse(ReadFile("content/scene.json"));
        EXPECT_TRUE(OverrideLevelController(scene, levelFields)) << "the scene has a level controller";
        AddDevelopmentRunKeys(scene, "testing/stand_in_character");
        std::ofstream(folder / "scene.json") << scene.dump(2);
        return (folder / "scene.json").string();
    }

    // An input script of key taps, and when each one comes.
    struct KeyScript {
        std::string file;
        // The time of each key, and one more entry: when a key after the last one would come.
        std::vector<double> times;
        // The frame by which key `index` has had its effect: a sixth of a second before the next key.
        int SettledFrame(std::size_t index) const {
            return static_cast<int>(std::lround(times.at(index + 1) * 60)) - 10;
        }
    };

    // Key taps a third of a second apart, in order. F3 leaves a cleared room, and the next room is built
    // behind the fade with game time frozen, so the key after it waits for the whole fade as well.
    KeyScript Script(const std::vector<std::string>& keys) const {
        KeyScript script{(folder / "input.txt").string(), {}};
        std::ofstream file(script.file);
        double time = 0.2;
        for (const std::string& key : keys) {
            file << R"({"t": )" << time << R"(, "key": ")" << key << R"("})" << '\n';
            script.times.push_back(time);
            time += 1.0 / 3.0 + (key == "F3" ? FadeSeconds() : 0.0);
        }
        script.times.push_back(time);
        return script;
    }
    // The fade's two tweens and the half second of real time for which it holds the screen covered.
    static double FadeSeconds() {
        const nlohmann::json fade = nlohmann::json::parse(ReadFile("content/templates/ui/fade.json"));
        double seconds = 0.5;
        for (const nlohmann::json& child : fade["children"]) {
            for (const nlohmann::json& component : child["components"]) {
                if (component["type"] == "TweenAnimation") {
                    seconds += component["duration"].get<double>();
                }
            }
        }
        return seconds;
    }
    // The enemies a room template places, and the coins they drop together.
    struct RoomEnemies {
        int count = 0;
        double coins = 0;
    };
    static RoomEnemies Enemies(const std::string& room) {
        RoomEnemies enemies;
        const nlohmann::json roomTemplate =
            nlohmann::json::parse(ReadFile("content/templates/" + room + ".json"));
        for (const nlohmann::json& part : roomTemplate["children"]) {
            if (part["name"] == "Nests") {
                EXPECT_TRUE(part["children"].empty()) << room << ": a nest's enemies are not counted here";
            }
            if (part["name"] != "Enemies") {
                continue;
            }
            for (const nlohmann::json& placed : part["children"]) {
                const nlohmann::json enemy = nlohmann::json::parse(
                    ReadFile("content/templates/" + placed["template"].get<std::string>() + ".json"));
                for (const nlohmann::json& component : enemy["components"]) {
                    if (component["type"] == "Enemy") {
                        EXPECT_EQ(component["droppedCurrency"]["coreExponent"], 0);
                        enemies.coins += component["droppedCurrency"]["coreValue"].get<double>();
                        ++enemies.count;
                    }
                }
            }
        }
        return enemies;
    }
    static std::vector<std::string> Rooms(int count) {
        std::vector<std::string> keys;
        for (int room = 0; room < count; ++room) {
            keys.insert(keys.end(), {"F2", "F3"});
        }
        return keys;
    }

    // The state after `frames` frames of the script, on a fresh save.
    nlohmann::json Play(const std::string& scene, const std::string& script, int frames) const {
        const std::filesystem::path dump = folder / "dump.json";
        std::filesystem::remove_all(folder / "data");
        GameProcess game({"--headless", "--frames", std::to_string(frames), "--data-dir",
                          (folder / "data").string(), "--scene", scene, "--input-script", script,
                          "--dump-state", dump.string()});
        EXPECT_EQ(game.Wait(), 0) << game.ErrorOutput();
        return nlohmann::json::parse(ReadFile(dump));
    }
    static double Purse(const nlohmann::json& dump) {
        return dump["currencies"]["softCurrency"]["coreValue"].get<double>();
    }
    static double RunCoins(const nlohmann::json& dump) { return dump["runCoins"]["coreValue"].get<double>(); }
};

TEST_F(LevelRun, ThreeRoomsPlayedThroughPayTheirCoinsIntoThePurseOnce) {
    const std::string room = "rooms/room_02_twin_pillars";
    const std::string scene = Scene({{"forceTestLevel", true}, {"testLevelTemplate", room}});
    // A fresh save's character gains coins at their face value.
    const RoomEnemies enemies = Enemies(room);
    ASSERT_GT(enemies.coins, 0) << room << " pays nothing to count";
    std::vector<std::string> keys = {"F1"};
    const std::vector<std::string> rooms = Rooms(3);
    keys.insert(keys.end(), rooms.begin(), rooms.end());
    keys.push_back("F5");
    const KeyScript script = Script(keys);
    const nlohmann::json dump = Play(scene, script.file, script.SettledFrame(keys.size() - 1));

    EXPECT_EQ(dump["level"], 4);
    EXPECT_EQ(dump["bestFloor"], 4);
    // The run's end takes the fourth room away with it: the menus come back over an empty world.
    EXPECT_EQ(dump["roomName"], "");
    EXPECT_EQ(dump["enemiesAlive"], 0);
    EXPECT_EQ(dump["gatewayOpen"], false);
    EXPECT_EQ(RunCoins(dump), 0);
    EXPECT_EQ(Purse(dump), 3 * enemies.coins)
        << "each kill paid once, at the exits, and the total granted once";
}

TEST_F(LevelRun, TheShippedWorldBringsTreasureOnLevelThreeAndBossesInListOrderAcrossRuns) {
    const std::string scene = Scene();
    std::vector<std::string> keys = {"F1"};
    const std::vector<std::string> tenRooms = Rooms(9);
    keys.insert(keys.end(), tenRooms.begin(), tenRooms.end());
    keys.push_back("F5");
    keys.push_back("F1");
    const std::vector<std::string> fourRooms = Rooms(4);
    keys.insert(keys.end(), fourRooms.begin(), fourRooms.end());
    const KeyScript script = Script(keys);

    struct Expected {
        int keysPressed;
        int level;
        bool boss;
        bool treasure;
        const char* roomPrefix;
    };
    const Expected states[] = {
        {1, 1, false, false, "rooms/room_0"},        {5, 3, false, true, "rooms/treasure_0"},
        {9, 5, true, false, "rooms/boss_01_arena"},  {19, 10, true, false, "rooms/boss_02_throne_room"},
        {29, 5, true, false, "rooms/boss_01_arena"},
    };
    for (const Expected& expected : states) {
        SCOPED_TRACE("after " + std::to_string(expected.keysPressed) + " keys");
        const nlohmann::json dump = Play(scene, script.file, script.SettledFrame(expected.keysPressed - 1));
        EXPECT_EQ(dump["fading"], false) << "the room is looked at once the fade to it is over";
        EXPECT_EQ(dump["level"], expected.level);
        EXPECT_EQ(dump["isBossLevel"], expected.boss);
        EXPECT_EQ(dump["isTreasureLevel"], expected.treasure);
        EXPECT_TRUE(dump["roomName"].get<std::string>().starts_with(expected.roomPrefix)) << dump["roomName"];
    }
}

TEST_F(LevelRun, ARoomWhoseLastEnemyDiesAfterTheCharacterIsNotCleared) {
    const std::string scene = Scene();
    const nlohmann::json dump = Play(scene, Script({"F1", "F4", "F2", "F3"}).file, 120);
    EXPECT_EQ(dump["enemiesAlive"], 0);
    EXPECT_EQ(dump["gatewayOpen"], false);
    EXPECT_EQ(dump["level"], 1) << "the closed gateway cannot be walked through";
    EXPECT_EQ(dump["bestFloor"], 0);
}

} // namespace
} // namespace floorbound
