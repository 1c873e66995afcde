#include "GameWorld.h"

#include "engine/core/EngineLog.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

namespace floorbound {
namespace {

using testing::GameWorld;
using testing::ScratchFolder;
using Map = CustomSaveHandler::Map;

const char* const stateKeys[] = {"A", "B", "C", "D", "E", "F"};

// Saves ever newer whole states through the game controller, in both stores, until killed. Tells the
// parent once the game has started and again after every save, so that the parent can let a few saves
// happen before it kills, however busy the machine is.
[[noreturn]] void SaveForever(const std::filesystem::path& folder, int readyPipe) {
    GameWorld world(folder);
    GameController& controller = world.AddGame();
    world.scene.RunFrame(1.0f / 60.0f);
    const char ready = 1;
    if (write(readyPipe, &ready, 1) != 1) {
        _exit(4);
    }
    for (int state = world.saveStore->GetInt("A", 0) + 1;; ++state) {
        for (const char* key : stateKeys) {
            world.saveStore->SetInt(key, state);
        }
        // Growing text, so that blobs of different lengths replace each other.
        world.saveStore->SetString("Label",
                                   "state " + std::string(static_cast<std::size_t>(state % 97), 'x'));
        world.preferencesStore->SetInt("Counter", state);
        controller.SaveData();
        if (write(readyPipe, &ready, 1) != 1) {
            _exit(4);
        }
    }
}

TEST(SaveDataCrashTest, AKilledGameAlwaysLeavesAWholeEarlierStateOfBothStores) {
    ScratchFolder folder;
    // Made before the first fork, so that every child saves with the key this process reads with.
    const CustomSaveHandlerSettings& keys = testing::TestKeys();
    std::mt19937 random(20240607);
    std::uniform_int_distribution<int> killDelayMicroseconds(0, 15000);
    std::uniform_int_distribution<int> savesBeforeKill(1, 3);
    int lastState = 0;

    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            SaveForever(folder.Path(), pipeEnds[1]);
        }
        close(pipeEnds[1]);
        char ready = 0;
        ASSERT_EQ(read(pipeEnds[0], &ready, 1), 1) << "the game ended before it started";
        for (int saved = savesBeforeKill(random); saved > 0; --saved) {
            ASSERT_EQ(read(pipeEnds[0], &ready, 1), 1) << "the game stopped saving";
        }
        // The kill then lands at a random moment of a later save.
        std::this_thread::sleep_for(std::chrono::microseconds(killDelayMicroseconds(random)));
        kill(child, SIGKILL);
        close(pipeEnds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        const PreferencesStore::OpenResult opened = PreferencesStore::Open(folder / "preferences.db");
        ASSERT_TRUE(opened.store) << opened.error;
        const std::string blob = opened.store->GetString("Secrets", "");
        const int counter = opened.store->GetInt("Counter", 0);
        if (blob.empty()) {
            ASSERT_EQ(counter, 0) << "the preferences were committed without the save game";
            continue;
        }
        ASSERT_TRUE(DeviceStorage::LoadData(keys.AppKey, keys.SaveKey));
        const std::optional<Map> map = SerializationExtensions::DeserializeFromBase64<Map>(
            blob, std::nullopt, true, &*DeviceStorage::encryption);
        ASSERT_TRUE(map) << "the stored blob does not decode";
        const int state = std::stoi(map->at("A"));
        for (const char* key : stateKeys) {
            ASSERT_EQ(map->at(key), std::to_string(state)) << key;
        }
        ASSERT_EQ(map->at("Label"), "state " + std::string(static_cast<std::size_t>(state % 97), 'x'));
        ASSERT_EQ(counter, state) << "both stores are committed together";
        ASSERT_GE(state, lastState) << "a saved state was lost";
        lastState = state;
    }
    RecordProperty("savedStates", lastState);
    EXPECT_GT(lastState, 100) << "the game hardly saved, so the kills proved little";
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        EXPECT_FALSE(entry.path().filename().string().starts_with("Secrets.damaged-")) << entry.path();
    }
}

} // namespace
} // namespace floorbound
