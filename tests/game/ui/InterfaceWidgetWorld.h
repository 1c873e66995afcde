#pragma once

#include "engine/app/EngineSystems.h"
#include "engine/content/ContentLibrary.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenRegistration.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InterfaceRegistration.h"
#include "game/RegisterGame.h"
#include "game/core/ArtSettings.h"
#include "game/core/GameController.h"
#include "game/enemies/BossHealthBar.h"
#include "game/enemies/EnemyHealthBarController.h"
#include "game/enemies/PlayerHealthBar.h"
#include "game/levels/LevelController.h"
#include "game/run/GameloopController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <type_traits>

namespace floorbound::testing {

// The interface widgets that float over the arena, built from the game's own templates on a canvas of
// their own, with a main camera at the origin looking along +Z and the controllers they listen to.
class InterfaceWidgetWorld : public ::testing::Test {
protected:
    static constexpr float frameTime = 1.0f / 60.0f;

    InterfaceWidgetWorld() {
        RegisterEngineTypes(types);
        RegisterGameTypes(types);
        // Only the widgets' templates, so that the tests do not depend on the rest of the content.
        const std::filesystem::path source =
            std::filesystem::path(FLOORBOUND_SOURCE_DIR) / "content/templates/ui";
        std::filesystem::create_directories(folder / "content/templates/ui");
        for (const auto& entry : std::filesystem::directory_iterator(source)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("health_bars") || name.starts_with("world_text")) {
                std::filesystem::copy_file(entry.path(), folder / "content/templates/ui" / name);
            }
        }
        ContentErrors errors;
        EXPECT_TRUE(content.Load(folder / "content", errors)) << errors.Text();
        AddTweenSystem(scene);

        SceneObject& camera = scene.CreateObject("Main Camera");
        camera.SetTag(std::string(Camera::mainCameraTag));
        camera.AddComponent<Camera>();

        SceneObject& game = scene.CreateObject("Game");
        controller = &game.AddComponent<GameController>();
        // Only its references and routines are used; its own start-up is not part of these tests.
        controller->SetEnabled(false);
        art = &game.AddComponent<ArtSettings>();
        gameloop = &game.AddComponent<GameloopController>();
        levels = &game.AddComponent<LevelController>();
        controller->artSettings = Ref<ArtSettings>(art);
        controller->gameloopController = Ref<GameloopController>(gameloop);
        controller->levelController = Ref<LevelController>(levels);

        canvas = &scene.CreateObject("Canvas").AddComponent<Canvas>();
    }
    ~InterfaceWidgetWorld() override { std::filesystem::remove_all(folder); }

    // The template's root component of type T, built on the canvas and initialised with the game.
    template <class T> T& Build(const std::string& templateName) {
        const Template* found = content.FindTemplate(templateName);
        SceneObject* built =
            found ? content.Instantiate(scene, *found, glm::vec3(0), glm::quat(1, 0, 0, 0), &canvas->Object())
                  : nullptr;
        T* component = built ? built->GetComponent<T>() : nullptr;
        if (!component) {
            ADD_FAILURE() << "template " << templateName << " has no root component of the type asked for";
            std::abort();
        }
        Hand(*component);
        // Interface widgets are handed the game's subsystems by the component that initialises them.
        if constexpr (requires { component->links; }) {
            component->links.gameloopController = Ref<GameloopController>(gameloop);
            component->links.levelController = Ref<LevelController>(levels);
            component->links.currencyTruncateLimit = art->currencyTruncateLimit;
        }
        component->Initialize(*controller);
        return *component;
    }

    // What the game hands the widgets over the arena before they initialise.
    template <class T> void Hand(T& component) {
        if constexpr (std::is_base_of_v<BossHealthBar, T>) {
            component.levelController = InterfaceRef<EnemyLevel>(*levels);
            component.gameloopController = Ref<GameloopController>(gameloop);
        }
        if constexpr (std::is_base_of_v<EnemyHealthBarController, T>) {
            component.gameloopController = Ref<GameloopController>(gameloop);
        }
        if constexpr (std::is_base_of_v<PlayerHealthBar, T>) {
            component.widthSettings = art->healthBarSettings.playerHealthBar;
        }
    }

    void RunFor(float seconds) {
        for (float elapsed = 0; elapsed < seconds - frameTime * 0.5f; elapsed += frameTime) {
            scene.RunFrame(frameTime);
        }
    }

    static bool IsPlaying(SceneObject& object, std::string_view id) {
        return Tweens::Find(object, id).IsPlaying();
    }

    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("floorbound-widgets-" + std::to_string(std::random_device{}()));
    Input input;
    Random random{11};
    ContentTypes types;
    ContentLibrary content{types};
    Scene scene{"widgets", EngineServices{.random = &random, .input = &input, .content = &content}};
    InterfaceSystem& interface = AddInterfaceSystem(scene);
    GameController* controller = nullptr;
    ArtSettings* art = nullptr;
    GameloopController* gameloop = nullptr;
    LevelController* levels = nullptr;
    Canvas* canvas = nullptr;
};

} // namespace floorbound::testing
