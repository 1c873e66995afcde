#include "EnemyBenchArena.h"

#include "engine/content/ContentLibrary.h"
#include "engine/scene/SceneObject.h"
#include "game/enemies/EnemySettings.h"
#include "game/enemies/SplitterBoss.h"
#include "game/levels/LevelController.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace floorbound {
namespace {

// One frame of the shipped splitter's room with the splitter split down to its last stage, every body
// of it alive and bouncing off the walls, the pillars and each other: their physics and rolling, the
// boss bar and the rest of the in-game interface over it. Reported per body.
void SplitterRoomAtTheLastStage(benchmark::State& state) {
    EnemyBenchArena bench({1, 1}, {0, 0, 0}, true);
    const Template* room = bench.content ? bench.content->FindTemplate("rooms/boss_02_throne_room") : nullptr;
    if (!bench.Error().empty() || !room) {
        state.SkipWithError("the shipped content does not load");
        return;
    }
    LevelController& levels = *bench.levels;
    levels.enemySurroundings.settings =
        SettingsRef<EnemySettings>(bench.content->FindSettings<EnemySettings>("enemies"));
    SceneObject* built =
        bench.content->Instantiate(bench.scene, *room, glm::vec3(0), glm::quat(1, 0, 0, 0), bench.arena);
    std::vector<SplitterBoss*> placed;
    built->GetComponentsInChildren(placed);
    if (placed.size() != 1) {
        state.SkipWithError("the splitter's room holds no single splitter");
        return;
    }
    bench.Bake();
    levels.AddAndInitializeEnemy(*placed.front());
    levels.enemiesEnabled = true;
    const int stages = static_cast<int>(placed.front()->iterations.size());
    // Every body but those of the last stage dies, each the moment it is born.
    for (int stage = 0; stage + 1 < stages; ++stage) {
        const std::vector<Ref<Enemy>> alive = levels.activeEnemies;
        for (const Ref<Enemy>& body : alive) {
            body->DoDamage(body->health, nullptr, false);
        }
        bench.RunFrame();
    }
    for (const Ref<Enemy>& body : levels.activeEnemies) {
        body->health = body->maxHealth = 1000000000;
    }
    // Spread over the room.
    for (int frame = 0; frame < 120; ++frame) {
        bench.RunFrame();
    }
    for (auto _ : state) {
        bench.RunFrame();
    }
    const int bodies = levels.ActiveEnemyCount();
    state.counters["bodies"] = bodies;
    state.counters["perBody"] =
        benchmark::Counter(static_cast<double>(bodies),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(SplitterRoomAtTheLastStage)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace floorbound
