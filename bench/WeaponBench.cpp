#include "engine/app/EngineSystems.h"
#include "engine/content/ContentLibrary.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "game/RegisterGame.h"
#include "game/combat/Modifier.h"
#include "game/combat/ProjectileComponent.h"
#include "game/combat/ProjectileController.h"
#include "game/combat/ProjectilePool.h"
#include "game/core/GameController.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyTrigger.h"
#include "game/levels/LevelController.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

namespace floorbound {
namespace {

// Seconds in a physics step. It is both the length of the frames run below and the basis of the
// fire rate, so the two stay in proportion.
constexpr float step = 0.02f;

// Stands in for the character at the near end of the room: every physics step it runs the reload,
// asks for the closest enemy in sight and fires at it.
class BenchShooter : public Component {
public:
    ProjectileController* weapon = nullptr;
    // Fires at the far end of the room when no enemy is in sight.
    bool alwaysFire = false;
    void FixedUpdate() override {
        weapon->ReloadUpdate();
        const glm::vec3 position = GetTransform().Position();
        if (Enemy* target = weapon->GetClosestEnemy(position)) {
            weapon->ShootIfPossible(position, target->Position() + glm::vec3(0, 1, 0), [] {});
        } else if (alwaysFire) {
            weapon->ShootIfPossible(position, glm::vec3(0, 1, 11), [] {});
        }
    }
};

// A walled 12 × 24 room with 200 enemies (bodies the aiming ray sees, trigger volumes that take hits),
// the weapon firing one shot a physics step, and its projectiles bouncing and piercing for ever.
class WeaponRoom {
public:
    explicit WeaponRoom(int enemyCount) {
        folder = std::filesystem::temp_directory_path() /
                 ("floorbound-weapon-bench-" + std::to_string(std::random_device{}()));
        Write("settings/bouncy", R"({"type": "PhysicsMaterial", "friction": 0, "bounciness": 1,
                                     "frictionCombine": "minimum", "bounceCombine": "maximum"})");
        Write("templates/projectile", R"({"name": "Projectile", "layer": 8, "components": [
            {"type": "ProjectileComponent"},
            {"type": "Rigidbody", "useGravity": false, "constraints": {"freezePositionY": true}},
            {"type": "SphereCollider", "radius": 0.18, "material": "bouncy"},
            {"type": "TrailRenderer"}]})");
        RegisterEngineTypes(types);
        RegisterGameTypes(types);
        ContentErrors errors;
        loaded = content.Load(folder / "content", errors);
        scene.Services().content = &content;
        scene.Services().random = &random;
        PhysicsSettings settings;
        settings.layers.SetName(12, "Enemies");
        settings.layers.SetName(14, "Boss");
        settings.layers.SetName(20, "EnemyColliders");
        // The projectiles' solid shape meets walls only; enemies notice them through their triggers.
        for (int layer = 0; layer < PhysicsLayers::count; ++layer) {
            if (layer != 10 && layer != 20) {
                settings.layers.IgnoreCollision(8, layer);
            }
        }
        scene.AddSystem<PhysicsWorld>(settings);

        GameController& game = scene.CreateObject("GameController").AddComponent<GameController>();
        game.SetEnabled(false);
        levels = &scene.CreateObject("Run").AddComponent<LevelController>();
        levels->gameController = Ref<GameController>(game);
        levels->gameContext = Ref<GameContext>(game);
        game.levelController = Ref<LevelController>(levels);

        Wall({0, -0.5f, 0}, {12, 1, 24});
        Wall({-6.5f, 1, 0}, {1, 2, 26});
        Wall({6.5f, 1, 0}, {1, 2, 26});
        Wall({0, 1, -12.5f}, {12, 2, 1});
        Wall({0, 1, 12.5f}, {12, 2, 1});
        for (int index = 0; index < enemyCount; ++index) {
            SceneObject& object = scene.CreateObject("Enemy");
            object.SetLayer(12);
            object.GetTransform().SetPosition(
                {-4.5f + static_cast<float>(index % 10), 0, -6.5f + static_cast<float>(index / 10) * 0.9f});
            object.AddComponent<BoxCollider>().SetSize({0.6f, 2, 0.6f});
            Enemy& enemy = object.AddComponent<Enemy>();
            enemy.health = 1000000000;
            SceneObject& volume = scene.CreateObject("Hit volume", &object);
            volume.SetLayer(20);
            volume.GetTransform().SetLocalPosition({0, 1, 0});
            auto& sphere = volume.AddComponent<SphereCollider>();
            sphere.SetRadius(0.45f);
            sphere.SetTrigger(true);
            volume.AddComponent<EnemyTrigger>();
            levels->AddAndInitializeEnemy(enemy);
        }

        SceneObject& weaponObject = scene.CreateObject("Weapon");
        weapon = &weaponObject.AddComponent<ProjectileController>();
        pool = &scene.CreateObject("Projectiles").AddComponent<ProjectilePool>();
        pool->objectTemplate = TemplateRef(content.FindTemplate("projectile"));
        weapon->projectilePool = Ref<ProjectilePool>(pool);
        weapon->fireRate = 1 / step;
        weapon->baseProjectile.knockBack = 0;
        weapon->baseProjectile.bounces = 1000000000;
        weapon->baseProjectile.piercing = 1000000000;
        game.projectileController = Ref<ProjectileController>(weapon);
        weapon->Initialize(game);

        SceneObject& shooterObject = scene.CreateObject("Shooter");
        shooterObject.GetTransform().SetPosition({0, 1, -11});
        shooter = &shooterObject.AddComponent<BenchShooter>();
        shooter->weapon = weapon;
    }
    ~WeaponRoom() { std::filesystem::remove_all(folder); }

    // Launches projectiles in random directions from random points until `count` fly.
    void Fill(int count) {
        // Both ranges end 0.5 short of the walls, more than the projectile radius of 0.18, so none
        // starts inside a wall. The angle covers a full circle.
        std::uniform_real_distribution<float> across(-5.5f, 5.5f);
        std::uniform_real_distribution<float> along(-11.5f, 11.5f);
        std::uniform_real_distribution<float> angle(0, 6.2831853f);
        // Ends only because every launch raises the active count.
        while (pool->ActiveCount() < count) {
            Projectile projectile(weapon->baseProjectile);
            const float heading = angle(shuffle);
            projectile.startPosition = {across(shuffle), 1, along(shuffle)};
            // Cosine and sine give a direction of length 1 with no vertical part.
            projectile.direction = {std::cos(heading), 0, std::sin(heading)};
            weapon->NewProjectile(projectile);
        }
    }
    // Keeps the flight count steady: the oldest projectiles go back to the pool.
    void Trim(int count) {
        // Relies on RemoveProjectile taking the front entry out of the active list; otherwise the
        // loop would not end.
        while (pool->ActiveCount() > count) {
            weapon->RemoveProjectile(*pool->active.front());
        }
    }

    bool loaded = false;
    Scene scene{"bench"};
    ProjectileController* weapon = nullptr;
    ProjectilePool* pool = nullptr;

private:
    void Write(const std::string& name, const std::string& text) {
        const std::filesystem::path file = folder / "content" / (name + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    void Wall(const glm::vec3& position, const glm::vec3& size) {
        SceneObject& wall = scene.CreateObject("Wall");
        wall.SetLayer(10);
        wall.GetTransform().SetPosition(position);
        wall.AddComponent<BoxCollider>().SetSize(size);
    }

    std::filesystem::path folder;
    ContentTypes types;
    ContentLibrary content{types};
    Random random{1};
    std::mt19937 shuffle{20240531};
    LevelController* levels = nullptr;

public:
    BenchShooter* shooter = nullptr;
};

// One physics step (a frame of exactly one fixed step) of the weapon firing at 200 enemies while 500
// of its projectiles fly, bounce off the walls and pass through the enemies' trigger volumes.
void WeaponStepWithFiveHundredProjectiles(benchmark::State& state) {
    WeaponRoom room(200);
    if (!room.loaded || !room.pool->objectTemplate) {
        state.SkipWithError("the projectile template does not load");
        return;
    }
    room.Fill(500);
    for (int warm = 0; warm < 20; ++warm) {
        room.scene.RunFrame(step);
        room.Trim(500);
    }
    const int firedBefore = room.weapon->shotsFired;
    for (auto _ : state) {
        room.scene.RunFrame(step);
        state.PauseTiming();
        room.Trim(500);
        state.ResumeTiming();
    }
    state.counters["shots"] = room.weapon->shotsFired - firedBefore;
    state.counters["flying"] = room.pool->ActiveCount();
    // Seconds of step per flying projectile.
    state.counters["perProjectile"] =
        benchmark::Counter(room.pool->ActiveCount(),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(WeaponStepWithFiveHundredProjectiles)->Unit(benchmark::kMicrosecond);

// The same room with every modifier kind at level 3: each shot becomes a fan of forward, sideways,
// backward and diagonal projectiles and starts a burst; the chance-based ones decide on every shot and
// hit (without templates, so they release nothing). The flight is held at 500 as above.
void WeaponStepWithEveryModifierAtLevelThree(benchmark::State& state) {
    WeaponRoom room(200);
    if (!room.loaded || !room.pool->objectTemplate) {
        state.SkipWithError("the projectile template does not load");
        return;
    }
    for (const char* modifierId :
         {"ForwardModifier", "BackwardModifier", "SidewaysModifier", "DiagonalModifier",
          "MultipleShotsModifier", "BounceModifier", "PiercingModifier", "RicochetModifier",
          "CriticalChanceModifier", "CriticalMultiplierModifier", "ReloadModifier", "DamageModifier",
          "KnockbackModifier", "DeathBombModifier", "InstaKillModifier", "BlackHoleModifier",
          "HomingMissileModifier", "GrenadeLobModifier"}) {
        room.weapon->AddModifierById(modifierId);
    }
    room.weapon->modifiers.ForEach([](Modifier& modifier) { modifier.SetLevel(3); });
    // The modifiers act on shots: this shooter fires every reload, enemy in sight or not.
    room.shooter->alwaysFire = true;
    room.Fill(500);
    for (int warm = 0; warm < 20; ++warm) {
        room.scene.RunFrame(step);
        room.Trim(500);
    }
    const int firedBefore = room.weapon->shotsFired;
    for (auto _ : state) {
        room.scene.RunFrame(step);
        state.PauseTiming();
        room.Trim(500);
        state.ResumeTiming();
    }
    state.counters["shots"] = room.weapon->shotsFired - firedBefore;
    state.counters["flying"] = room.pool->ActiveCount();
    state.counters["perProjectile"] =
        benchmark::Counter(room.pool->ActiveCount(),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(WeaponStepWithEveryModifierAtLevelThree)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace floorbound
