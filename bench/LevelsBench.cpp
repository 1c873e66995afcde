#include "ShippedContent.h"
#include "engine/animation/AnimationRegistration.h"
#include "engine/app/EngineSystems.h"
#include "engine/content/ContentLibrary.h"
#include "engine/math/Random.h"
#include "engine/navigation/RegisterNavigation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RegisterPhysics.h"
#include "engine/scene/Scene.h"
#include "game/RegisterGame.h"
#include "game/core/GameController.h"
#include "game/levels/LevelController.h"
#include "game/run/GameloopController.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>

namespace floorbound {
namespace {

// A level controller in a scene with the shipped physics layers and navigation settings, building rooms
// under "World"; the game controller around it is only there for its references.
struct LevelScene {
    Random random{1};
    Scene scene{"bench"};
    LevelController* levels = nullptr;

    explicit LevelScene(const ContentLibrary& content) {
        scene.Services().content = const_cast<ContentLibrary*>(&content);
        scene.Services().random = &random;
        AddPhysicsWorld(scene, content);
        AddNavigationWorld(scene, content);
        AddAnimationSystem(scene);
        GameController& game = scene.CreateObject("GameController").AddComponent<GameController>();
        game.SetEnabled(false);
        SceneObject& run = scene.CreateObject("Run");
        GameloopController& gameloop = run.AddComponent<GameloopController>();
        levels = &run.AddComponent<LevelController>();
        game.gameloopController = Ref<GameloopController>(gameloop);
        game.levelController = Ref<LevelController>(levels);
        levels->levelParent = Ref<SceneObject>(scene.CreateObject("World"));
        levels->gameController = Ref<GameController>(game);
        levels->gameContext = Ref<GameContext>(game);
        scene.RunFrame(1.0f / 60.0f);
    }
};

const Template* LargestShippedRoom(benchmark::State& state) {
    const ContentLibrary* content = ShippedContent();
    const Template* room = content ? content->FindTemplate("rooms/room_10_gauntlet") : nullptr;
    if (!room) {
        state.SkipWithError("the shipped content does not load");
    }
    return room;
}

// Building the largest shipped room again, as every later visit to it does: the previous room
// destroyed, the template instantiated, its walkable mesh taken from the navigation world's cache, its
// enemies found and initialised. The end-of-frame free of the old room is left out of the time.
void BuildLargestShippedRoom(benchmark::State& state) {
    const Template* room = LargestShippedRoom(state);
    if (!room) {
        return;
    }
    LevelScene level(*ShippedContent());
    level.levels->forceTestLevel = true;
    level.levels->testLevelTemplate = TemplateRef(room);
    level.levels->CreateLevel(false, false);
    level.scene.RunFrame(1.0f / 60.0f);
    for (auto _ : state) {
        level.levels->CreateLevel(false, false);
        state.PauseTiming();
        level.scene.RunFrame(1.0f / 60.0f);
        state.ResumeTiming();
    }
    state.counters["enemies"] = level.levels->ActiveEnemyCount();
}
BENCHMARK(BuildLargestShippedRoom)->Unit(benchmark::kMillisecond);

// The first build of the largest shipped room in a scene: its walkable mesh is baked.
void BuildLargestShippedRoomFirstTime(benchmark::State& state) {
    const Template* room = LargestShippedRoom(state);
    if (!room) {
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto level = std::make_unique<LevelScene>(*ShippedContent());
        level->levels->forceTestLevel = true;
        level->levels->testLevelTemplate = TemplateRef(room);
        state.ResumeTiming();
        level->levels->CreateLevel(false, false);
        state.PauseTiming();
        level.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BuildLargestShippedRoomFirstTime)->Unit(benchmark::kMillisecond);

// `range(0)` enemies spread over a 12 × 60 arena behind a wall across it, and the aiming query asked
// from the arena's near end, in front of the wall. The wall's gap lets `gapWidth` through at one side.
void ClosestEnemyBehindAWall(benchmark::State& state, float gapWidth) {
    Scene scene("bench");
    PhysicsSettings settings;
    settings.layers.SetName(12, "Enemies");
    settings.layers.SetName(14, "Boss");
    settings.layers.SetName(20, "EnemyColliders");
    scene.AddSystem<PhysicsWorld>(settings);
    LevelController& levels = scene.CreateObject("Run").AddComponent<LevelController>();
    SceneObject& wall = scene.CreateObject("Wall");
    wall.SetLayer(10);
    wall.GetTransform().SetPosition({-gapWidth / 2, 1.5f, 3});
    wall.AddComponent<BoxCollider>().SetSize({12 - gapWidth, 3, 1});
    const int count = static_cast<int>(state.range(0));
    for (int index = 0; index < count; ++index) {
        const float along = 5.0f + 55.0f * static_cast<float>(index + 1) / static_cast<float>(count);
        SceneObject& object = scene.CreateObject("Enemy");
        object.SetLayer(12);
        object.GetTransform().SetPosition({5.0f * std::sin(static_cast<float>(index)), 0, along});
        object.AddComponent<BoxCollider>().SetSize({0.8f, 2, 0.8f});
        levels.TrackEnemy(object.AddComponent<Enemy>());
    }
    scene.RunFrame(1.0f / 60.0f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(levels.GetClosestEnemy({0, 1, -1}));
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// The usual case: the nearest enemies are hidden, a few at the gap's side are in sight, and rays are
// cast nearest enemy first until one is.
void ClosestEnemyAmongEnemies(benchmark::State& state) {
    ClosestEnemyBehindAWall(state, 5);
}
BENCHMARK(ClosestEnemyAmongEnemies)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The slowest case: no enemy is in sight, so every one needs its ray.
void ClosestEnemyWithNoneInSight(benchmark::State& state) {
    ClosestEnemyBehindAWall(state, 0);
}
BENCHMARK(ClosestEnemyWithNoneInSight)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace floorbound
