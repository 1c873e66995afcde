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
#include "game/enemies/EnemyProjectilePool.h"
#include "game/enemies/RangedEnemy.h"
#include "game/levels/LevelController.h"
#include "game/run/GameloopController.h"
#include "game/run/LevelCharacter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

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

// A target that is never hit: the shots fly past it to the wall behind.
class Target : public LevelCharacter {
public:
    void OnInitialize() override {}
    bool IsAlive() const override { return true; }
};

// One frame of 50 shipped riflemen, rooted in five rows, shooting without pause at a target 20 to 30
// units away, with about 300 of their shots in flight from the level's pool to the wall behind it: the
// shooters' attack routines and animations (whose events fire the shots), the pool's reuse and the
// physics of the shots. Reported per shot in flight.
void FiftyShootersFiring(benchmark::State& state) {
    constexpr int shooterCount = 50;
    const ContentLibrary* content = ShippedContent();
    const Template* rifleman = content ? content->FindTemplate("enemies/rifleman") : nullptr;
    const Template* shot = content ? content->FindTemplate("projectiles/enemy_projectile") : nullptr;
    const Template* wall = content ? content->FindTemplate("rooms/parts/wall") : nullptr;
    if (!rifleman || !shot || !wall) {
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
    GameloopController& gameloop = run.AddComponent<GameloopController>();
    LevelController& levels = run.AddComponent<LevelController>();
    game.gameloopController = Ref<GameloopController>(gameloop);
    game.levelController = Ref<LevelController>(levels);
    EnemyProjectilePool& pool = scene.CreateObject("Enemy projectiles").AddComponent<EnemyProjectilePool>();
    pool.objectTemplate = TemplateRef(shot);
    levels.enemyProjectilePool = Ref<EnemyProjectilePool>(pool);

    SceneObject& arena = scene.CreateObject("Arena");
    content->Instantiate(scene, *wall, {0, 1.25f, -12}, glm::quat(1, 0, 0, 0), &arena)
        ->GetTransform()
        .SetLocalScale({60, 3.5f, 1});
    SceneObject& floor = scene.CreateObject("Floor");
    floor.GetTransform().SetParent(&arena.GetTransform(), false);
    floor.GetTransform().SetPosition({0, 0, 10});
    floor.AddComponent<NavigationFloor>().size = {60, 50};
    SceneObject& target = scene.CreateObject("Target");
    levels.character = Ref<LevelCharacter>(target.AddComponent<Target>());
    levels.levelParent = Ref<SceneObject>(arena);
    levels.gameController = Ref<GameController>(game);
    levels.gameloop = Ref<GameloopController>(gameloop);
    levels.Initialize(game);
    scene.RunFrame(1.0f / 60.0f);
    scene.GetSystem<NavigationWorld>()->Bake(arena);

    for (int index = 0; index < shooterCount; ++index) {
        const glm::vec3 position{-18.0f + 4.0f * static_cast<float>(index % 10), 0,
                                 20.0f + 2.5f * static_cast<float>(index / 10)};
        SceneObject* created =
            content->Instantiate(scene, *rifleman, position, glm::quat(1, 0, 0, 0), &arena);
        auto* shooter = created ? created->GetComponent<RangedEnemy>() : nullptr;
        if (!shooter) {
            state.SkipWithError("the rifleman is not a RangedEnemy");
            return;
        }
        shooter->useNavigation = false;
        shooter->attackRange = 40;
        shooter->fireRate = 1.35f;
        shooter->shootingTime = {100000, 100000};
        levels.AddAndInitializeEnemy(*shooter);
    }
    levels.enemiesEnabled = true;
    // Until the first shots reach the wall: from then on as many start as end each frame.
    for (int frame = 0; frame < 300; ++frame) {
        scene.RunFrame(1.0f / 60.0f);
    }
    for (auto _ : state) {
        scene.RunFrame(1.0f / 60.0f);
    }
    const int inFlight = pool.ActiveCount();
    state.counters["shots"] = inFlight;
    state.counters["pooled"] = static_cast<double>(pool.active.size() + pool.inactive.size());
    state.counters["perShot"] =
        benchmark::Counter(static_cast<double>(inFlight),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(FiftyShootersFiring)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace floorbound
