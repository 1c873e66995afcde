#include "engine/animation/AnimationRegistration.h"
#include "engine/app/EngineSystems.h"
#include "engine/content/ContentLibrary.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavigationFloor.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/navigation/RegisterNavigation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RegisterPhysics.h"
#include "engine/scene/Scene.h"
#include "game/RegisterGame.h"
#include "game/core/GameController.h"
#include "game/core/GameloopController.h"
#include "game/enemies/Enemy.h"
#include "game/levels/LevelCharacter.h"
#include "game/levels/LevelController.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace floorbound {
namespace {

const ContentLibrary* ShippedContent() {
    static ContentTypes types;
    static std::unique_ptr<ContentLibrary> library = [] {
        RegisterEngineTypes(types);
        RegisterGameTypes(types);
        auto loaded = std::make_unique<ContentLibrary>(types);
        ContentErrors errors;
        if (!loaded->Load(std::filesystem::path(FLOORBOUND_SOURCE_DIR) / "content", errors)) {
            loaded.reset();
        }
        return loaded;
    }();
    return library.get();
}

// A character that stands still and takes the blows.
class Quarry : public LevelCharacter {
public:
    void OnInitialize() override {}
    bool IsAlive() const override { return true; }
};

// One frame of a 40 × 80 arena in which 200 shipped grunts chase a character: their state routines,
// the crowd of navigation agents, their animators, physics with their bodies and triggers. Reported
// per enemy.
void TwoHundredEnemiesChasing(benchmark::State& state) {
    constexpr int enemyCount = 200;
    const ContentLibrary* content = ShippedContent();
    const Template* grunt = content ? content->FindTemplate("enemies/grunt") : nullptr;
    if (!grunt) {
        state.SkipWithError("the shipped content does not load");
        return;
    }
    Random random{1};
    Scene scene{"bench"};
    scene.Services().content = const_cast<ContentLibrary*>(content);
    scene.Services().random = &random;
    AddPhysicsWorld(scene, *content);
    AddNavigationWorld(scene, *content);
    AddAnimationSystem(scene);
    GameController& game = scene.CreateObject("GameController").AddComponent<GameController>();
    game.SetEnabled(false);
    SceneObject& run = scene.CreateObject("Run");
    LevelController& levels = run.AddComponent<LevelController>();
    game.levelController = Ref<LevelController>(levels);
    SceneObject& arena = scene.CreateObject("Arena");
    SceneObject& floor = scene.CreateObject("Floor");
    floor.GetTransform().SetParent(&arena.GetTransform(), false);
    floor.GetTransform().SetPosition({0, 0, 30});
    floor.AddComponent<NavigationFloor>().size = {40, 80};
    SceneObject& quarry = scene.CreateObject("Quarry");
    quarry.SetLayer(11);
    levels.character = Ref<LevelCharacter>(quarry.AddComponent<Quarry>());
    levels.levelParent = Ref<SceneObject>(arena);
    levels.gameController = Ref<GameController>(game);
    scene.RunFrame(1.0f / 60.0f);
    scene.GetSystem<NavigationWorld>()->Bake(arena);

    for (int index = 0; index < enemyCount; ++index) {
        const glm::vec3 position{-18.0f + 1.8f * static_cast<float>(index % 20), 0,
                                 20.0f + 3.0f * static_cast<float>(index / 20)};
        SceneObject* created = content->Instantiate(scene, *grunt, position, glm::quat(1, 0, 0, 0), &arena);
        if (Enemy* enemy = created ? created->GetComponent<Enemy>() : nullptr) {
            levels.AddAndInitializeEnemy(*enemy);
        }
    }
    levels.enemiesEnabled = true;
    // Past the first idle, so every enemy is chasing.
    for (int frame = 0; frame < 90; ++frame) {
        scene.RunFrame(1.0f / 60.0f);
    }
    for (auto _ : state) {
        scene.RunFrame(1.0f / 60.0f);
    }
    state.counters["enemies"] = static_cast<double>(levels.ActiveEnemyCount());
    state.counters["perEnemy"] =
        benchmark::Counter(static_cast<double>(enemyCount),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(TwoHundredEnemiesChasing)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace floorbound
