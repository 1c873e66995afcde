/*
 * Times saving at two levels over synthetic saves of 30 and 300 entries: encoding and decoding in
 * memory, and a whole controller save down to a preferences file on disk. SaveGameMap supplies the
 * entries for all the benchmarks, while BenchKey holds the one key that the encoding and decoding
 * runs use. The end-to-end run gets its key through a settings object instead, and does its setup
 * and a first full save before timing starts.
 */
#include "engine/scene/Scene.h"
#include "engine/services/AppInfo.h"
#include "engine/services/AppPaths.h"
#include "engine/services/PreferencesStore.h"
#include "game/core/GameController.h"
#include "game/persistence/PreferencesController.h"
#include "game/persistence/CustomSaveHandler.h"
#include "game/persistence/DeviceStorage.h"
#include "game/persistence/SerializationExtensions.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace floorbound {
namespace {

using Map = CustomSaveHandler::Map;

// A save game of `keys` entries shaped like the game's: counters, versions and plain record texts.
Map SaveGameMap(int keys) {
    Map map;
    // Serialised with encryption off and no key, then extended with a fixed suffix; every third
    // entry gets this same text.
    const std::string record =
        SerializationExtensions::SerializeToBase64(PlayerState{1234}, false, nullptr) + "PFJlY29yZD4=";
    for (int index = 0; index < keys; ++index) {
        const std::string key = "Key" + std::to_string(index);
        // The three kinds come in equal shares, ten of each for 30 keys. Index 3 gives "23757",
        // index 4 gives "0.1.4" and index 5 gives the record.
        switch (index % 3) {
        case 0:
            map[key] = std::to_string(index * 7919);
            break;
        case 1:
            map[key] = "0.1." + std::to_string(index);
            break;
        default:
            map[key] = record;
            break;
        }
    }
    return map;
}

const CipherKey& BenchKey() {
    // Generated on the first call and then kept, because a blob can be decrypted only with the key
    // that encrypted it.
    static const CipherKey key = AESEncryptor::GenerateSymmetricKey();
    return key;
}

// Compress, encrypt and Base64, as the save game store writes its blob.
void EncodeSaveGame(benchmark::State& state) {
    const Map map = SaveGameMap(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(SerializationExtensions::SerializeToBase64(map, true, &BenchKey()));
    }
}
BENCHMARK(EncodeSaveGame)->Arg(30)->Arg(300)->Unit(benchmark::kMicrosecond);

void DecodeSaveGame(benchmark::State& state) {
    // Built before the loop, so the timing covers decoding alone.
    const std::string blob = SerializationExtensions::SerializeToBase64(
        SaveGameMap(static_cast<int>(state.range(0))), true, &BenchKey());
    state.counters["blobBytes"] = static_cast<double>(blob.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            SerializationExtensions::DeserializeFromBase64<Map>(blob, std::nullopt, true, &BenchKey()));
    }
}
BENCHMARK(DecodeSaveGame)->Arg(30)->Arg(300)->Unit(benchmark::kMicrosecond);

// The game controller's SaveData with one changed key: the blob written and both stores committed to
// the preferences file.
void SaveDataEndToEnd(benchmark::State& state) {
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/floorbound-save-bench-XXXXXX";
    const std::filesystem::path folder = mkdtemp(pattern);
    {
        // The inner scope ends before the folder is removed, so the scene and then the store are
        // destroyed while their files still exist.
        AppPaths paths(folder);
        AppInfo appInfo(paths);
        PreferencesStore::OpenResult opened = PreferencesStore::Open(paths.PreferencesFile());
        CustomSaveHandlerSettings keys;
        keys.SaveKey = "BenchSaveK";
        // Derived from SaveKey, which therefore has to be set first.
        keys.AppKey = SerializationExtensions::ToStringBase64(DeviceStorage::GenerateKey(keys.SaveKey));
        EngineServices services;
        services.preferences = opened.store.get();
        services.appInfo = &appInfo;
        services.paths = &paths;
        Scene scene("bench", services);
        SceneObject& root = scene.CreateObject("GameController");
        GameController& controller = root.AddComponent<GameController>();
        auto& preferences = root.AddComponent<PreferencesController>();
        auto& saveGame = root.AddComponent<CustomSaveHandler>();
        saveGame.settings = SettingsRef<CustomSaveHandlerSettings>(&keys);
        controller.preferences = Ref<ISaveController>(preferences);
        controller.saveGame = Ref<ISaveController>(saveGame);
        controller.uiController = Ref<UIController>(root.AddComponent<UIController>());
        scene.RunFrame(1.0f / 60.0f);
        for (const auto& [key, value] : SaveGameMap(static_cast<int>(state.range(0)))) {
            saveGame.SetString(key, value);
        }
        // Commits all the generated entries untimed, leaving one changed entry per store for each
        // timed save.
        controller.SaveData();
        int counter = 0;
        for (auto _ : state) {
            // The rising counter gives both stores a new value in every pass; Key0 is already
            // among the generated keys.
            saveGame.SetInt("Key0", ++counter);
            preferences.SetInt("LaunchCount", counter);
            controller.SaveData();
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(SaveDataEndToEnd)->Arg(30)->Arg(300)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace floorbound
