#include "GameProcess.h"
#include "SceneCopy.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace floorbound {
namespace {

using testing::AddDevelopmentRunKeys;
using testing::GameProcess;
using testing::NewTemporaryFolder;
using testing::OverrideLevelController;
using testing::ReadFile;

// Coin drops in the real game, played with the development keys (F1 starts a run with the stand-in,
// F2 kills every enemy, F3 walks the stand-in into the level end, F5 ends the run). The room holds
// three standing enemies worth 10 coins each.
struct PickupRun : ::testing::Test {
    std::filesystem::path folder = NewTemporaryFolder("pickups");
    ~PickupRun() override { std::filesystem::remove_all(folder); }

    std::string Scene() const {
        nlohmann::json scene = nlohmann::json::parse(ReadFile("content/scene.json"));
        OverrideLevelController(
            scene, {{"forceTestLevel", true}, {"testLevelTemplate", "rooms/room_02_twin_pillars"}});
        AddDevelopmentRunKeys(scene, "testing/stand_in_character");
        std::ofstream(folder / "scene.json") << scene.dump(2);
        return (folder / "scene.json").string();
    }

    // Each key at its time in seconds.
    std::string Script(const std::vector<std::pair<double, std::string>>& keys) const {
        std::ofstream script(folder / "input.txt");
        for (const auto& [time, key] : keys) {
            script << R"({"t": )" << time << R"(, "key": ")" << key << R"("})" << '\n';
        }
        return (folder / "input.txt").string();
    }

    nlohmann::json Play(const std::string& script, int frames) const {
        const std::filesystem::path dump = folder / "dump.json";
        std::filesystem::remove_all(folder / "data");
        GameProcess game({"--headless", "--frames", std::to_string(frames), "--data-dir",
                          (folder / "data").string(), "--scene", Scene(), "--input-script", script,
                          "--dump-state", dump.string()});
        EXPECT_EQ(game.Wait(), 0) << game.ErrorOutput();
        return nlohmann::json::parse(ReadFile(dump));
    }
    static double RunCoins(const nlohmann::json& dump) { return dump["runCoins"]["coreValue"].get<double>(); }
    static double Purse(const nlohmann::json& dump) {
        return dump["currencies"]["softCurrency"]["coreValue"].get<double>();
    }
};

TEST_F(PickupRun, CoinsFlyToTheCharacterOnceTheRoomIsClearedAndCreditTheirWorthExactly) {
    // F2 comes at frame 36: the kills drop their coins, the room is clear and they fly.
    const std::string script = Script({{0.2, "F1"}, {0.6, "F2"}});
    const nlohmann::json beforeKills = Play(script, 30);
    EXPECT_EQ(beforeKills["coinsOnFloor"], 0);
    const nlohmann::json afterKills = Play(script, 38);
    const double worth = afterKills["coinsOnFloor"].get<double>();
    EXPECT_GE(worth, 30) << "three enemies worth 10 or more each";
    EXPECT_EQ(RunCoins(afterKills), 0);
    const nlohmann::json arrived = Play(script, 300);
    EXPECT_EQ(arrived["coinsOnFloor"], 0);
    EXPECT_EQ(RunCoins(arrived), worth) << "every coin credited once, nothing lost to the split";
}

TEST_F(PickupRun, CoinsLeftOnTheFloorArePaidOnceAtTheExit) {
    const double worth = Play(Script({{0.2, "F1"}, {0.6, "F2"}}), 38)["coinsOnFloor"].get<double>();
    // The stand-in leaves two frames after the kills, before any coin reaches it; the run ends later.
    const std::string script = Script({{0.2, "F1"}, {0.6, "F2"}, {0.64, "F3"}, {3.0, "F5"}});
    const nlohmann::json leaving = Play(script, 120);
    EXPECT_EQ(leaving["level"], 2);
    EXPECT_EQ(RunCoins(leaving), worth) << "paid at the exit";
    const nlohmann::json ended = Play(script, 240);
    EXPECT_EQ(Purse(ended), worth) << "and never again by coins that were still flying";
}

TEST_F(PickupRun, CoinsStillFlyingWhenTheCharacterDiesLeaveTheRunTotalAsItWas) {
    // The kills at frame 36 send their coins flying; F4 kills the character two frames later, before
    // any arrives, and F5 ends the run from the game-over screen long after they would have.
    const std::string script = Script({{0.2, "F1"}, {0.6, "F2"}, {0.64, "F4"}, {5.0, "F5"}});
    const nlohmann::json died = Play(script, 42);
    ASSERT_FALSE(died["player"]["alive"]);
    EXPECT_GE(died["coinsOnFloor"].get<double>(), 30) << "the coins are on their way";
    const double atDeath = RunCoins(died);
    const nlohmann::json later = Play(script, 290);
    EXPECT_EQ(RunCoins(later), atDeath) << "coins reaching the body credit nothing";
    const nlohmann::json ended = Play(script, 330);
    EXPECT_EQ(Purse(ended), atDeath) << "the purse gets what the game-over screen showed";
}

} // namespace
} // namespace floorbound
