#include "GameProcess.h"

#include "engine/services/PreferencesStore.h"
#include "game/core/PlayerState.h"
#include "game/persistence/DeviceStorage.h"
#include "game/persistence/SerializableDictionary.h"
#include "game/persistence/SerializationExtensions.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace floorbound {
namespace {

using testing::GameProcess;
using testing::MarkerLine;
using testing::MarkerReached;
using testing::NewTemporaryFolder;
using testing::ReadFile;
using Map = SerializableDictionary<std::string, std::string>;

// What a launch left on disk: the preferences store and the save game decoded with the product's key.
struct SavedState {
    int launchCount = 0;
    std::optional<Map> saveGame;
    std::optional<PlayerState> player;
};

SavedState ReadSavedState(const std::filesystem::path& data) {
    SavedState saved;
    const PreferencesStore::OpenResult opened = PreferencesStore::Open(data / "preferences.db");
    EXPECT_TRUE(opened.store) << opened.error;
    if (!opened.store) {
        return saved;
    }
    saved.launchCount = opened.store->GetInt("LaunchCount", 0);
    const nlohmann::json keys = nlohmann::json::parse(ReadFile("content/settings/saveGame.json"));
    EXPECT_TRUE(
        DeviceStorage::LoadData(keys.at("AppKey").get<std::string>(), keys.at("SaveKey").get<std::string>()));
    saved.saveGame = SerializationExtensions::DeserializeFromBase64<Map>(
        opened.store->GetString("Secrets", ""), std::nullopt, true, &*DeviceStorage::encryption);
    if (saved.saveGame && saved.saveGame->contains("Player")) {
        saved.player = SerializationExtensions::DeserializeFromBase64<PlayerState>(
            saved.saveGame->at("Player"), std::nullopt, false, nullptr);
    }
    return saved;
}

struct SaveGameRun : ::testing::Test {
    std::filesystem::path folder = NewTemporaryFolder("save");
    std::filesystem::path data = folder / "data";
    ~SaveGameRun() override { std::filesystem::remove_all(folder); }

    std::string Path(const char* name) const { return (folder / name).string(); }

    // The shipped scene with the tap-input player added and saved by the controller.
    std::string PlayerScene() const {
        nlohmann::json scene = nlohmann::json::parse(ReadFile("content/scene.json"));
        for (nlohmann::json& object : scene["objects"]) {
            if (!object.contains("components")) {
                continue;
            }
            for (nlohmann::json& component : object["components"]) {
                if (component["type"] == "GameController") {
                    component["player"] = "Player";
                    component["callSaveData"] = {"Player"};
                }
            }
        }
        scene["objects"].push_back({{"name", "Player"}, {"components", {{{"type", "Player"}}}}});
        std::ofstream(folder / "scene.json") << scene.dump(2);
        return (folder / "scene.json").string();
    }

    // The start menu pauses the game at launch, and a paused game takes no taps: this script closes it
    // with a tap at `startMenuTap` seconds, holds a key from `from` to `to` and ends with `lastLine`.
    static constexpr double startMenuTap = 0.05;
    std::string HoldKeyScript(double from, double to, const std::string& lastLine = "") const {
        std::ofstream script(folder / "input.txt");
        script << R"({"t": )" << startMenuTap << R"(, "tap": "Canvas/Start Menu"})" << '\n';
        script << R"({"t": )" << from << R"(, "keyDown": "Space"})" << '\n';
        script << R"({"t": )" << to << R"(, "keyUp": "Space"})" << '\n';
        script << lastLine << '\n';
        return (folder / "input.txt").string();
    }
};

TEST_F(SaveGameRun, TheLaunchCountTheVersionAndAPlayerRecordPersistAcrossLaunches) {
    const std::string scene = PlayerScene();
    const std::string script = HoldKeyScript(0.1, 0.3);
    const std::vector<std::string> launch = {
        "--headless", "--frames",       "60",   "--data-dir",   data.string(),    "--scene",
        scene,        "--input-script", script, "--dump-state", Path("dump.json")};

    GameProcess first(launch);
    ASSERT_EQ(first.Wait(), 0) << first.ErrorOutput();
    const nlohmann::json dump = nlohmann::json::parse(ReadFile(folder / "dump.json"));
    EXPECT_EQ(dump["LaunchCount"], 1);
    EXPECT_EQ(dump["gameState"]["isStarted"], true);
    EXPECT_EQ(dump["gameState"]["isPaused"], false);
    EXPECT_EQ(dump["gameState"]["isTutorial"], false);
    // The tap goes down on the first frame at its time and up on the next, which closes the menu; game
    // time runs from the frame after.
    EXPECT_NEAR(dump["gameState"]["gameTime"].get<double>(), 1.0 - startMenuTap - 2.0 / 60, 0.02);
    // Closing the start menu starts a game ("RunCounter"), and its first points beat the stored high score.
    // The analytics keep their tracking record and the first version they report.
    EXPECT_EQ(dump["saveKeys"], nlohmann::json({"Amplitude", "FirstTimeAppVersion", "Highscore", "LastAppVersion",
                                                "Player", "RunCounter"}));
    const std::string version = dump["LastAppVersion"];
    EXPECT_FALSE(version.empty());

    const SavedState afterFirst = ReadSavedState(data);
    EXPECT_EQ(afterFirst.launchCount, 1);
    ASSERT_TRUE(afterFirst.saveGame) << "the stored save game decodes with the product's key";
    EXPECT_EQ(afterFirst.saveGame->at("LastAppVersion"), version);
    ASSERT_TRUE(afterFirst.player);
    const int tapsPerLaunch = afterFirst.player->exampleData - 5;
    EXPECT_GT(tapsPerLaunch, 5);

    GameProcess second(launch);
    ASSERT_EQ(second.Wait(), 0) << second.ErrorOutput();
    EXPECT_EQ(nlohmann::json::parse(ReadFile(folder / "dump.json"))["LaunchCount"], 2);
    const SavedState afterSecond = ReadSavedState(data);
    EXPECT_EQ(afterSecond.launchCount, 2);
    ASSERT_TRUE(afterSecond.player);
    EXPECT_EQ(afterSecond.player->exampleData, 5 + 2 * tapsPerLaunch)
        << "the second launch went on from the first";
    EXPECT_TRUE(std::filesystem::directory_iterator(data) != std::filesystem::directory_iterator());
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        EXPECT_FALSE(entry.path().filename().string().starts_with("Secrets.damaged-")) << entry.path();
    }
}

TEST_F(SaveGameRun, ATerminationSignalInTheMiddleOfARunSaves) {
    const std::string scene = PlayerScene();
    const std::string script = HoldKeyScript(startMenuTap, 1e7, MarkerLine(0.5, "Tapping"));
    GameProcess game({"--headless", "--data-dir", data.string(), "--scene", scene, "--input-script", script,
                      "--dump-state", Path("dump.json")});
    ASSERT_TRUE(game.WaitForErrorOutput(MarkerReached("Tapping"))) << game.ErrorOutput();
    game.Signal(SIGTERM);
    ASSERT_EQ(game.Wait(), 0) << game.ErrorOutput();

    const SavedState saved = ReadSavedState(data);
    EXPECT_EQ(saved.launchCount, 1);
    ASSERT_TRUE(saved.saveGame);
    EXPECT_TRUE(saved.saveGame->contains("LastAppVersion"));
    // Headless frames run as fast as they can, so an auto-save may have come first: the record holds
    // every tap up to the end only if the quit saved it. The key is held in every frame the game ran.
    const double gameTime = nlohmann::json::parse(ReadFile(folder / "dump.json"))["gameState"]["gameTime"];
    ASSERT_TRUE(saved.player);
    EXPECT_GT(saved.player->exampleData, 5);
    EXPECT_NEAR(saved.player->exampleData, 5 + gameTime * 60, 5)
        << "the quit on the signal saved the last taps";
}

} // namespace
} // namespace floorbound
