#include "EnemyBenchArena.h"

#include "engine/content/ContentLibrary.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameController.h"
#include "game/enemies/EnemyProjectilePool.h"
#include "game/enemies/RangedEnemy.h"
#include "game/levels/LevelController.h"

#include <benchmark/benchmark.h>

namespace floorbound {
namespace {

// One frame of 50 shipped riflemen, rooted in five rows, shooting without pause at a target 20 to 30
// units away, with about 300 of their shots in flight from the level's pool to the wall behind it: the
// shooters' attack routines and animations (whose events fire the shots), the pool's reuse and the
// physics of the shots. Reported per shot in flight.
void FiftyShootersFiring(benchmark::State& state) {
    constexpr int shooterCount = 50;
    // The target is never hit: the shots fly past it to the wall behind.
    EnemyBenchArena bench({60, 50}, {0, 0, 10}, false);
    const ContentLibrary* content = bench.content;
    const Template* rifleman = content ? content->FindTemplate("enemies/rifleman") : nullptr;
    const Template* shot = content ? content->FindTemplate("projectiles/enemy_projectile") : nullptr;
    const Template* wall = content ? content->FindTemplate("rooms/parts/wall") : nullptr;
    if (!bench.Error().empty() || !rifleman || !shot || !wall) {
        state.SkipWithError("the shipped content does not load");
        return;
    }
    LevelController& levels = *bench.levels;
    EnemyProjectilePool& pool =
        bench.scene.CreateObject("Enemy projectiles").AddComponent<EnemyProjectilePool>();
    pool.objectTemplate = TemplateRef(shot);
    levels.enemyProjectilePool = Ref<EnemyProjectilePool>(pool);
    content->Instantiate(bench.scene, *wall, {0, 1.25f, -12}, glm::quat(1, 0, 0, 0), bench.arena)
        ->GetTransform()
        .SetLocalScale({60, 3.5f, 1});
    levels.Initialize(*bench.game);
    bench.Bake();

    for (int index = 0; index < shooterCount; ++index) {
        const glm::vec3 position{-18.0f + 4.0f * static_cast<float>(index % 10), 0,
                                 20.0f + 2.5f * static_cast<float>(index / 10)};
        auto* shooter = dynamic_cast<RangedEnemy*>(bench.Spawn(*rifleman, position));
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
        bench.RunFrame();
    }
    for (auto _ : state) {
        bench.RunFrame();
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
