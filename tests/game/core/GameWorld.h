#pragma once

#include "engine/input/Input.h"
#include "engine/scene/ApplicationControl.h"
#include "engine/scene/Scene.h"
#include "engine/services/AppInfo.h"
#include "engine/services/AppPaths.h"
#include "engine/services/PreferencesStore.h"
#include "engine/services/TimeSource.h"
#include "game/core/GameController.h"
#include "game/persistence/PreferencesController.h"
#include "game/persistence/CustomSaveHandler.h"
#include "game/persistence/CustomSaveHandlerSettings.h"
#include "game/persistence/DeviceStorage.h"
#include "game/persistence/SerializationExtensions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace floorbound::testing {

// A fresh folder under the test's temporary directory, removed with everything in it at the end.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::path(::testing::TempDir()) / "floorbound-core-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "could not create a scratch folder from " << pattern;
        }
        folder = pattern;
    }
    ~ScratchFolder() {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return folder; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return folder / name; }

private:
    std::filesystem::path folder;
};

class TestApplication : public ApplicationControl {
public:
    void SetTargetFrameRate(int framesPerSecond) override { frameRate = framesPerSecond; }
    int TargetFrameRate() const override { return frameRate; }
    void SetScreenSleepAllowed(bool allowed) override { screenSleepAllowed = allowed; }
    void Quit() override {}
    void ReloadScene() override { ++reloads; }

    int frameRate = 0;
    int reloads = 0;
    bool screenSleepAllowed = true;
};

// The store keys of the tests: a key made the way the authoring command makes one.
inline const CustomSaveHandlerSettings& TestKeys() {
    static const CustomSaveHandlerSettings keys = [] {
        CustomSaveHandlerSettings made;
        made.SaveKey = "TestSaveKy";
        made.AppKey = SerializationExtensions::ToStringBase64(DeviceStorage::GenerateKey(made.SaveKey));
        return made;
    }();
    return keys;
}

// A scene with the services the game core uses, over a preferences file in `data` (a folder that
// outlives the world, so a second world can reopen what the first one saved).
class GameWorld {
public:
    explicit GameWorld(const std::filesystem::path& data)
        : paths(data), appInfo(paths), preferences(OpenStore(paths)), scene("test", Services()) {}

    // The game controller with a preferences store, an encrypted save game store and an interface
    // controller; nothing is initialised before the first frame.
    GameController& AddGame() {
        SceneObject& root = scene.CreateObject("GameController");
        GameController& controller = root.AddComponent<GameController>();
        preferencesStore = &scene.CreateObject("Preferences", &root).AddComponent<PreferencesController>();
        saveStore = &scene.CreateObject("SaveGame", &root).AddComponent<CustomSaveHandler>();
        saveStore->settings = SettingsRef<CustomSaveHandlerSettings>(&keys);
        controller.preferences = Ref<ISaveController>(preferencesStore);
        controller.saveGame = Ref<ISaveController>(saveStore);
        controller.uiController = Ref<UIController>(root.AddComponent<UIController>());
        return controller;
    }

    void RunSeconds(float seconds, float frameTime = 1.0f / 60.0f) {
        for (float run = 0; run < seconds; run += frameTime) {
            scene.RunFrame(frameTime);
        }
    }

    // The blob as the platform store holds it now.
    std::string Blob() const { return preferences->GetString("Secrets", ""); }

    AppPaths paths;
    AppInfo appInfo;
    TestApplication application;
    Input input;
    TimeSource timeSource;
    CustomSaveHandlerSettings keys = TestKeys();
    std::unique_ptr<PreferencesStore> preferences;
    Scene scene;
    PreferencesController* preferencesStore = nullptr;
    CustomSaveHandler* saveStore = nullptr;

private:
    static std::unique_ptr<PreferencesStore> OpenStore(const AppPaths& folder) {
        static_cast<void>(folder.CreateDataFolder());
        PreferencesStore::OpenResult opened = PreferencesStore::Open(folder.PreferencesFile());
        EXPECT_TRUE(opened.store) << opened.error;
        return std::move(opened.store);
    }

    EngineServices Services() {
        EngineServices services;
        services.input = &input;
        services.preferences = preferences.get();
        services.timeSource = &timeSource;
        services.appInfo = &appInfo;
        services.paths = &paths;
        services.application = &application;
        return services;
    }
};

} // namespace floorbound::testing
