#include "EnemyBenchArena.h"

#include "engine/content/ContentLibrary.h"
#include "engine/scene/Scene.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyHealthBar.h"
#include "game/enemies/PackEnemy.h"
#include "game/enemies/Projectile.h"
#include "game/levels/LevelController.h"
#include "game/ui/InGameUI.h"
#include "game/ui/WorldTextController.h"

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace floorbound {
namespace {

// One frame of a 40 × 80 arena in which 200 shipped enemies of `kinds` (in turn) go for a character:
// their state routines, the crowd of navigation agents, their animators, physics with their bodies and
// triggers, and over them the shipped in-game interface with every enemy's health bar shown and a few
// hits a frame keeping the damage popups coming and going. Reported per enemy.
void TwoHundredEnemies(benchmark::State& state, std::initializer_list<const char*> kinds) {
    constexpr int enemyCount = 200;
    // Each popup lives about a second, so a steady four hits a frame keep some 240 on screen.
    constexpr int hitsPerFrame = 4;
    EnemyBenchArena bench({40, 80}, {0, 0, 30}, true);
    if (!bench.Error().empty()) {
        state.SkipWithError(bench.Error().c_str());
        return;
    }
    std::vector<const Template*> templates;
    for (const char* kind : kinds) {
        templates.push_back(bench.content->FindTemplate(kind));
        if (!templates.back()) {
            state.SkipWithError((std::string("the shipped content has no ") + kind).c_str());
            return;
        }
    }
    Scene& scene = bench.scene;
    LevelController& levels = *bench.levels;
    bench.Bake();

    std::vector<Enemy*> enemies;
    for (int index = 0; index < enemyCount; ++index) {
        const glm::vec3 position{-18.0f + 1.8f * static_cast<float>(index % 20), 0,
                                 20.0f + 3.0f * static_cast<float>(index / 20)};
        const Template& kind = *templates[static_cast<std::size_t>(index) % templates.size()];
        if (Enemy* enemy = bench.Spawn(kind, position)) {
            // Pack leaders still walk and stop to call, but the count stays at 200.
            if (auto* leader = dynamic_cast<PackEnemy*>(enemy)) {
                leader->maxSpawn = 0;
            }
            levels.AddAndInitializeEnemy(*enemy);
            enemies.push_back(enemy);
        }
    }
    // Enough health for every hit of a long run, so no enemy dies and the count stays at 200.
    for (Enemy* enemy : enemies) {
        enemy->health = enemy->maxHealth = 1000000000;
    }
    // Damage that varies as in play, so a reused popup lays out new text; a quarter are critical.
    SceneObject& bullet = scene.CreateObject("Bullet");
    Projectile shot({0, 1, 0}, {0, 0, 1});
    shot.knockBack = 0;
    shot.critChance = 0.25f;
    int hitCount = 0;
    auto hit = [&](Enemy& enemy) {
        shot.damage = 10 + hitCount++ % 90;
        enemy.Hit(bullet, shot, enemy.Position());
    };
    for (Enemy* enemy : enemies) {
        hit(*enemy);
    }
    std::size_t nextHit = 0;
    auto hitAFew = [&] {
        for (int count = 0; count < hitsPerFrame; ++count) {
            hit(*enemies[nextHit]);
            nextHit = (nextHit + 1) % enemies.size();
        }
    };
    levels.enemiesEnabled = true;
    // Past the first idle, so every enemy is chasing, and past a popup's life, so the pools are full.
    for (int frame = 0; frame < 90; ++frame) {
        hitAFew();
        scene.RunFrame(1.0f / 60.0f);
    }
    for (auto _ : state) {
        hitAFew();
        scene.RunFrame(1.0f / 60.0f);
    }
    const WorldTextController& popups = *bench.inGame->worldTextController;
    state.counters["enemies"] = static_cast<double>(levels.ActiveEnemyCount());
    int barsShown = 0;
    for (const Enemy* enemy : enemies) {
        barsShown += enemy->enemyHealthBar && enemy->enemyHealthBar->IsShown() ? 1 : 0;
    }
    state.counters["bars"] = barsShown;
    state.counters["popups"] =
        static_cast<double>(popups.basicTextPool->ActiveCount() + popups.criticalTextPool->ActiveCount());
    state.counters["perEnemy"] =
        benchmark::Counter(static_cast<double>(enemyCount),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
void TwoHundredEnemiesChasing(benchmark::State& state) {
    TwoHundredEnemies(state, {"enemies/grunt"});
}
BENCHMARK(TwoHundredEnemiesChasing)->Unit(benchmark::kMillisecond);

// The same frame with every ordinary kind in turn: grunts, runners, brutes, pack leaders and followers,
// jumpers (in the air now and then) and chargers (pushing through the crowd).
void TwoHundredEnemiesOfEveryKind(benchmark::State& state) {
    TwoHundredEnemies(state, {"enemies/grunt", "enemies/runner", "enemies/brute", "enemies/pack_leader",
                              "enemies/pack_follower", "enemies/jumper", "enemies/charger"});
}
BENCHMARK(TwoHundredEnemiesOfEveryKind)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace floorbound
