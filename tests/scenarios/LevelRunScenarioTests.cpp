#include "GameProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace floorbound {
namespace {

using testing::GameProcess;
using testing::NewTemporaryFolder;
using testing::ReadFile;

// Runs of the real game, played through with the development keys: F1 starts a run with a stand-in
// character, F2 kills every enemy through the damage call, F3 walks the stand-in into the level end,
// F4 kills the stand-in, F5 ends the run as the game-over screen does.
struct LevelRun : ::testing::Test {
    std::filesystem::path folder = NewTemporaryFolder("levels");
    ~LevelRun() override { std::filesystem::remove_all(folder); }

    // The shipped scene with the development keys added; `levelFields` overrides the level controller's.
    std::string Scene(const nlohmann::json& levelFields = nlohmann::json::object()) const {
        nlohmann::json scene = nlohmann::json::parse(ReadFile("content/scene.json"));
        bool found = false;
        for (nlohmann::json& object : scene["objects"]) {
            if (!object.contains("children")) {
                continue;
            }
            for (nlohmann::json& child : object["children"]) {
                if (!child.contains("components")) {
                    continue;
                }
                for (nlohmann::json& component : child["components"]) {
                    if (component["type"] == "LevelController") {
                        component.update(levelFields);
                        found = true;
                    }
                }
            }
        }
        EXPECT_TRUE(found) << "the scene has a level controller";
        scene["objects"].push_back(
            {{"name", "Development"},
             {"components",
              {{{"type", "DevelopmentRunKeys"}, {"standInTemplate", "testing/stand_in_character"}}}}});
        std::ofstream(folder / "scene.json") << scene.dump(2);
        return (folder / "scene.json").string();
    }

    // Key taps a third of a second apart, in order.
    std::string Script(const std::vector<std::string>& keys) const {
        std::ofstream script(folder / "input.txt");
        double time = 0.2;
        for (const std::string& key : keys) {
            script << R"({"t": )" << time << R"(, "key": ")" << key << R"("})" << '\n';
            time += 1.0 / 3.0;
        }
        return (folder / "input.txt").string();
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
    // Three standing enemies worth 10 coins each in every room.
    const std::string scene =
        Scene({{"forceTestLevel", true}, {"testLevelTemplate", "rooms/room_02_twin_pillars"}});
    std::vector<std::string> keys = {"F1"};
    const std::vector<std::string> rooms = Rooms(3);
    keys.insert(keys.end(), rooms.begin(), rooms.end());
    keys.push_back("F5");
    const nlohmann::json dump = Play(scene, Script(keys), 200);

    EXPECT_EQ(dump["level"], 4);
    EXPECT_EQ(dump["bestFloor"], 4);
    EXPECT_EQ(dump["roomName"], "rooms/room_02_twin_pillars");
    EXPECT_EQ(dump["enemiesAlive"], 3) << "the fourth room stands ready";
    EXPECT_EQ(dump["gatewayOpen"], false);
    EXPECT_EQ(RunCoins(dump), 0);
    EXPECT_EQ(Purse(dump), 90) << "each kill paid once, at the exits, and the total granted once";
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
    const std::string script = Script(keys);
    // Each key is a third of a second (20 frames) after the one before; the first comes at frame 12.
    const auto framesAfterKey = [](int key) { return 12 + 20 * key + 10; };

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
        const nlohmann::json dump = Play(scene, script, framesAfterKey(expected.keysPressed - 1));
        EXPECT_EQ(dump["level"], expected.level);
        EXPECT_EQ(dump["isBossLevel"], expected.boss);
        EXPECT_EQ(dump["isTreasureLevel"], expected.treasure);
        EXPECT_TRUE(dump["roomName"].get<std::string>().starts_with(expected.roomPrefix)) << dump["roomName"];
    }
}

TEST_F(LevelRun, ARoomWhoseLastEnemyDiesAfterTheCharacterIsNotCleared) {
    const std::string scene = Scene();
    const nlohmann::json dump = Play(scene, Script({"F1", "F4", "F2", "F3"}), 120);
    EXPECT_EQ(dump["enemiesAlive"], 0);
    EXPECT_EQ(dump["gatewayOpen"], false);
    EXPECT_EQ(dump["level"], 1) << "the closed gateway cannot be walked through";
    EXPECT_EQ(dump["bestFloor"], 0);
}

} // namespace
} // namespace floorbound
