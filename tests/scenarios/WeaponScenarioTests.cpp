/*
 * Starts the game as a separate headless process and judges a fight from the JSON state it dumps
 * on exit. Each run first writes an edited scene and a one-key input script into the fixture's
 * temporary folder, then waits for the process and parses its dump. Runs in one test share that
 * folder, so they must go one after another.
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

// Runs of the real game in which the character stands still and its weapon does the work: F1 starts a
// run in a fixed room, and the character aims and fires at the room's enemies by itself.
struct WeaponRun : ::testing::Test {
    std::filesystem::path folder = NewTemporaryFolder("weapon");
    ~WeaponRun() override { std::filesystem::remove_all(folder); }

    std::string Scene(const std::string& room) const {
        nlohmann::json scene = nlohmann::json::parse(ReadFile("content/scene.json"));
        WithoutUpgradeOffers(scene);
        OverrideLevelController(scene, {{"forceTestLevel", true}, {"testLevelTemplate", room}});
        AddDevelopmentRunKeys(scene, nullptr);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the game is given its path.
        std::ofstream(folder / "scene.json") << scene.dump(2);
        return (folder / "scene.json").string();
    }

    nlohmann::json Play(const std::string& room, int frames, int seed) const {
        const std::string scene = Scene(room);
        std::ofstream(folder / "input.txt") << R"({"t": 0.2, "key": "F1"})" << '\n';
        const std::filesystem::path dump = folder / "dump.json";
        // Without this, a second run in the same test would start from the data the first one
        // left, and the two could differ despite equal seeds.
        std::filesystem::remove_all(folder / "data");
        GameProcess game({"--headless", "--frames", std::to_string(frames), "--seed", std::to_string(seed),
                          "--data-dir", (folder / "data").string(), "--scene", scene, "--input-script",
                          (folder / "input.txt").string(), "--dump-state", dump.string()});
        // An ASSERT cannot be used in a function that returns a value, so after a failed exit the
        // dump is still read.
        EXPECT_EQ(game.Wait(), 0) << game.ErrorOutput();
        return nlohmann::json::parse(ReadFile(dump));
    }
};

TEST_F(WeaponRun, TheWeaponClearsARoomOnItsOwnAndRepeatsShotForShot) {
    const nlohmann::json first = Play("rooms/tutorial_02_first_foe", 900, 5);
    // Stops here if there is no player object, since looking up a key in a const null value
    // throws.
    ASSERT_TRUE(first["player"].is_object());
    EXPECT_TRUE(first["player"]["alive"]);
    EXPECT_GT(first["player"]["shotsFired"].get<int>(), 0);
    EXPECT_EQ(first["enemiesAlive"], 0) << "every enemy was shot dead";
    EXPECT_TRUE(first["gatewayOpen"]);
    EXPECT_GT(first["runCoins"]["coreValue"].get<double>(), 0) << "the kills were paid";

    const nlohmann::json again = Play("rooms/tutorial_02_first_foe", 900, 5);
    EXPECT_EQ(again["player"]["shotsFired"], first["player"]["shotsFired"]) << "a seed repeats the fight";
    EXPECT_EQ(again["runCoins"], first["runCoins"]);
}

} // namespace
} // namespace floorbound
