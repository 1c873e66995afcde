/*
 * Times the physics world on a crowded room: its fixed step with moving bodies, and rays cast
 * among standing ones. `Room` does all the setup in its constructor, with the layer rules fixed
 * before any object exists. The benchmarks then drive its public `world` directly, calling `Steer`
 * before each step where the enemies should walk. Placement, steering and ray points all draw from
 * the one generator in `Room`, so changing the number or order of draws changes everything after
 * it.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace floorbound {
namespace {

constexpr int projectileLayer = 8;
constexpr int wallLayer = 10;
constexpr int enemyLayer = 12;
constexpr int rangeLayer = 13;
constexpr float step = 0.02f;

// A walled 12 × 24 room with enemies standing on its floor, fast projectiles bouncing off its walls and
// trigger volumes around some of the enemies, laid out from a fixed seed.
class Room {
public:
    Room(int enemyCount, int projectileCount, int triggerCount) : scene("bench"), world(AddWorld(scene)) {
        // Taking the larger bounciness and the smaller friction lets these values win over the
        // wall's: a bounciness of 1 and a friction of 0. Projectiles therefore keep their speed
        // from bounce to bounce.
        bouncy.friction = 0;
        bouncy.bounciness = 1;
        bouncy.bounceCombine = PhysicsMaterialCombine::maximum;
        bouncy.frictionCombine = PhysicsMaterialCombine::minimum;
        // The floor's top lies at y 0 and the walls' inner faces at x ±6 and z ±12. The side walls
        // are 26 long so that they close the corners behind the end walls.
        Wall({0, -0.5f, 0}, {12, 1, 24});
        Wall({-6.5f, 1, 0}, {1, 2, 26});
        Wall({6.5f, 1, 0}, {1, 2, 26});
        Wall({0, 1, -12.5f}, {12, 2, 1});
        Wall({0, 1, 12.5f}, {12, 2, 1});
        // Index 37 stands at (2.5, 0.8, -6.5), and a height of 0.8 puts the 1.6 tall capsule's
        // foot on the floor. The grid is meant for up to 200 enemies; index 220 would land at z
        // 12.5, inside the end wall.
        for (int index = 0; index < enemyCount; ++index) {
            SceneObject& enemy = scene.CreateObject("Enemy");
            enemy.SetLayer(enemyLayer);
            // A grid of 10 × 20 cells, one unit apart, away from the walls.
            enemy.GetTransform().SetPosition(
                {-4.5f + static_cast<float>(index % 10), 0.8f, -9.5f + static_cast<float>(index / 10)});
            auto& capsule = enemy.AddComponent<CapsuleCollider>();
            capsule.SetRadius(0.35f);
            capsule.SetHeight(1.6f);
            auto& body = enemy.AddComponent<Rigidbody>();
            RigidbodyConstraints upright;
            // With all rotation frozen the capsules can't topple when they are pushed.
            upright.freezeRotationX = upright.freezeRotationY = upright.freezeRotationZ = true;
            body.SetConstraints(upright);
            enemies.push_back(&body);
            // The first `triggerCount` enemies get a range. It is a child object, so it moves with
            // its enemy, and it has its own layer, so its collision rules differ from the body's.
            if (index < triggerCount) {
                SceneObject& range = scene.CreateObject("AttackRange", &enemy);
                range.SetLayer(rangeLayer);
                range.GetTransform().SetLocalPosition({0, 0, 0});
                auto& sphere = range.AddComponent<SphereCollider>();
                sphere.SetRadius(1.5f);
                sphere.SetTrigger(true);
            }
        }
        // These bounds keep the centres half a unit from the walls, more than the projectile's
        // radius of 0.15.
        std::uniform_real_distribution<float> across(-5.5f, 5.5f);
        std::uniform_real_distribution<float> along(-11.5f, 11.5f);
        std::uniform_real_distribution<float> angle(0, 6.2831853f);
        for (int index = 0; index < projectileCount; ++index) {
            SceneObject& projectile = scene.CreateObject("Projectile");
            projectile.SetLayer(projectileLayer);
            // Braces evaluate left to right, so x is always drawn before z and the layout repeats
            // from the seed.
            projectile.GetTransform().SetPosition({across(random), 1.2f, along(random)});
            auto& sphere = projectile.AddComponent<SphereCollider>();
            sphere.SetRadius(0.15f);
            sphere.SetMaterial(&bouncy);
            auto& body = projectile.AddComponent<Rigidbody>();
            body.SetUseGravity(false);
            const float heading = angle(random);
            // At 24 units per second a projectile covers 0.48 in one step, more than its own
            // diameter of 0.3.
            body.SetVelocity(glm::vec3(std::cos(heading), 0, std::sin(heading)) * 24.0f);
        }
    }

    // The enemies walk in changing directions, as the navigation would have them do.
    void Steer() {
        for (Rigidbody* enemy : enemies) {
            // One draw per enemy picks one of 1000 headings: a remainder of 250 gives a quarter
            // turn, which is straight along z.
            const float heading = 6.2831853f * static_cast<float>(random() % 1000) / 1000.0f;
            enemy->SetVelocity(glm::vec3(std::cos(heading), enemy->Velocity().y, std::sin(heading)) * 2.0f);
        }
    }

    // Members are initialised in the order they are declared, and `world` is created inside
    // `scene`, so `scene` has to stay above it.
    Scene scene;
    PhysicsWorld& world;
    std::mt19937 random{20240531};

private:
    static PhysicsWorld& AddWorld(Scene& scene) {
        PhysicsSettings settings;
        // Projectiles meet walls only (enemies notice them through their triggers); attack ranges look for
        // enemies only.
        for (int layer = 0; layer < PhysicsLayers::count; ++layer) {
            // The loop also reaches the projectiles' own layer, so they pass through one another.
            if (layer != wallLayer) {
                settings.layers.IgnoreCollision(projectileLayer, layer);
            }
            if (layer != enemyLayer) {
                settings.layers.IgnoreCollision(rangeLayer, layer);
            }
        }
        return scene.AddSystem<PhysicsWorld>(settings);
    }

    void Wall(const glm::vec3& position, const glm::vec3& size) {
        SceneObject& wall = scene.CreateObject("Wall");
        wall.SetLayer(wallLayer);
        wall.GetTransform().SetPosition(position);
        wall.AddComponent<BoxCollider>().SetSize(size);
    }

    PhysicsMaterial bouncy;
    std::vector<Rigidbody*> enemies;
};

// One fixed step of the room with 200 enemies, 500 projectiles and 20 trigger volumes.
void FixedStepOfABusyRoom(benchmark::State& state) {
    Room room(200, 500, 20);
    // Fifty steps are one simulated second, which lets the bodies spread and meet before timing
    // starts.
    for (int warm = 0; warm < 50; ++warm) {
        room.Steer();
        room.world.Simulate(step);
    }
    for (auto _ : state) {
        // Steering stands in for navigation, so its cost is kept out of the step's time.
        state.PauseTiming();
        room.Steer();
        state.ResumeTiming();
        room.world.Simulate(step);
    }
}
BENCHMARK(FixedStepOfABusyRoom)->Unit(benchmark::kMicrosecond);

// 1,000 rays between random points of the room among its 200 enemies, on the aiming mask.
void ThousandRaysAmongTwoHundredBodies(benchmark::State& state) {
    Room room(200, 0, 0);
    room.world.Simulate(step);
    std::uniform_real_distribution<float> across(-5.5f, 5.5f);
    std::uniform_real_distribution<float> along(-11.5f, 11.5f);
    // The rays are drawn beforehand, so the loop times casting alone and every iteration repeats
    // the same thousand.
    std::vector<std::pair<glm::vec3, glm::vec3>> rays;
    for (int index = 0; index < 1000; ++index) {
        rays.push_back(
            {{across(room.random), 1, along(room.random)}, {across(room.random), 1, along(room.random)}});
    }
    int hits = 0;
    for (auto _ : state) {
        for (const auto& [from, to] : rays) {
            // `to` only sets the direction: the limit of 1000 reaches far beyond the room, so a
            // ray doesn't stop there.
            hits += room.world.Raycast(from, to - from, 1000, 1070080).has_value();
        }
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(ThousandRaysAmongTwoHundredBodies)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace floorbound
