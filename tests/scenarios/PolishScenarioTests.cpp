/*
 * Starts the game headless in one chosen room with the development keys enabled, then judges the
 * run by the state it dumps at the end. A test gives `Play` a room, an input script and a frame
 * count; `Play` has `Scene` write an adapted copy of the shipped scene into the fixture's
 * temporary folder, waits for the game to exit with status 0 and parses the dump. Input, scene and
 * dump keep the same file names in every run, so a test has to hold on to the parsed result and
 * not to the file.
 */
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
using testing::WithoutUpgradeOffers;

// The shipped scene with the development keys, every run playing `room`.
struct DevelopmentRun : ::testing::Test {
    std::filesystem::path folder = NewTemporaryFolder("polish");
    ~DevelopmentRun() override { std::filesystem::remove_all(folder); }

    std::string Scene(const std::string& room) const {
        nlohmann::json scene = nlohmann::json::parse(ReadFile("content/scene.json"));
        WithoutUpgradeOffers(scene);
        EXPECT_TRUE(OverrideLevelController(scene, {{"forceTestLevel", true}, {"testLevelTemplate", room}}))
            << "the scene has a level controller";
        AddDevelopmentRunKeys(scene, "testing/stand_in_character");
        std::ofstream(folder / "scene.json") << scene.dump(2);
        return (folder / "scene.json").string();
    }

    nlohmann::json Play(const std::string& room, const std::string& script, int frames) const {
        std::ofstream(folder / "input.txt") << script;
        const std::filesystem::path dump = folder / "dump.json";
        // Each run begins without saved data, so two calls in one test do not build on each
        // other's progress or coins.
        std::filesystem::remove_all(folder / "data");
        GameProcess game({"--headless", "--frames", std::to_string(frames), "--data-dir",
                          (folder / "data").string(), "--scene", Scene(room), "--input-script",
                          (folder / "input.txt").string(), "--dump-state", dump.string()});
        EXPECT_EQ(game.Wait(), 0) << game.ErrorOutput();
        return nlohmann::json::parse(ReadFile(dump));
    }
};

TEST_F(DevelopmentRun, F1StartsTheRunOnTheInGameScreenWithTheMainMenuClosed) {
    const nlohmann::json dump = Play("rooms/room_02_twin_pillars", R"({"t": 0.2, "key": "F1"})", 30);
    EXPECT_EQ(dump["screen"], "inGame");
    EXPECT_FALSE(dump["mainMenuOpen"].get<bool>());
    EXPECT_FALSE(dump["startMenuOpen"].get<bool>());
    EXPECT_TRUE(dump["player"]["alive"].get<bool>());
}

// The character walks into a treasure room's chests and on to the far end, shooting them, then every
// chest is killed: nothing hurts it, the chests spill coins while they are hurt and the room opens.
TEST_F(DevelopmentRun, ATreasureRoomsChestsNeverHurtAndPayWhileShotAndOnDeath) {
    const std::string script = R"({"t": 0.2, "key": "F1"}
{"t": 1.0, "stick": [-0.2, 1]}
{"t": 4.0, "stick": [0.5, 1]}
{"t": 6.0, "stick": [-0.5, 1]}
{"t": 8.0, "stick": [0, 0]}
)";
    // At 60 frames a second, 600 frames are ten seconds: the stick is released at 8.0, which
    // leaves two seconds of standing still before the dump.
    const nlohmann::json walked = Play("rooms/treasure_01_vault", script, 600);
    EXPECT_EQ(walked["player"]["health"], walked["player"]["maxHealth"]);
    EXPECT_EQ(walked["enemiesAlive"], 4) << "the chests are still there to be touched";
    // Coins may lie on the floor or be picked up already, so both are added: it does not matter
    // how many the character walked over.
    const double spilled =
        walked["coinsOnFloor"].get<double>() + walked["runCoins"]["coreValue"].get<double>();
    EXPECT_GT(spilled, 0) << "shot chests spill coins before they die";

    // The script ends in a line break, so the added key press becomes a line of its own. It comes
    // at 10.5 seconds, about frame 630, which leaves some 70 frames for the deaths, the coins and
    // the gateway.
    const nlohmann::json cleared = Play("rooms/treasure_01_vault",
                                        script + R"({"t": 10.5, "key": "F2"})"
                                                 "\n",
                                        700);
    EXPECT_EQ(cleared["enemiesAlive"], 0);
    EXPECT_TRUE(cleared["gatewayOpen"].get<bool>());
    EXPECT_EQ(cleared["player"]["health"], cleared["player"]["maxHealth"]);
    const double paid =
        cleared["coinsOnFloor"].get<double>() + cleared["runCoins"]["coreValue"].get<double>();
    // Four chests at 30 coins or more each: had 50 been spilled before, at least 170 would be
    // needed here.
    EXPECT_GE(paid, spilled + 4 * 30) << "each chest drops its own coins on death as well";
}

} // namespace
} // namespace floorbound
