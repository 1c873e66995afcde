#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/enemies/ProjectileFlight.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace floorbound {
namespace {

constexpr int projectileLayer = 8;
constexpr int wallLayer = 10;
constexpr int enemyLayer = 12;
constexpr int rangeLayer = 13;
constexpr int hitVolumeLayer = 20;
constexpr float step = 0.02f;

// The room's layout, shared by the engine's scene and the raw Bullet one: a walled room 12 wide with its
// enemies on a grid of cells one unit apart, ten to a row, away from the walls (200 enemies fill a room 24
// long; more make it longer).
struct RoomLayout {
    explicit RoomLayout(int enemyCount)
        : length(std::max(24.0f, static_cast<float>((enemyCount + 9) / 10) + 4)) {}

    struct Box {
        glm::vec3 position;
        glm::vec3 size;
    };
    std::vector<Box> Walls() const {
        const float half = length / 2;
        return {{{0, -0.5f, 0}, {12, 1, length}},
                {{-6.5f, 1, 0}, {1, 2, length + 2}},
                {{6.5f, 1, 0}, {1, 2, length + 2}},
                {{0, 1, -half - 0.5f}, {12, 2, 1}},
                {{0, 1, half + 0.5f}, {12, 2, 1}}};
    }
    glm::vec3 EnemyPosition(int index) const {
        return {-4.5f + static_cast<float>(index % 10), 0.8f,
                -length / 2 + 2.5f + static_cast<float>(index / 10)};
    }
    // Random places away from the walls, and a random heading along the floor at 24 units per second.
    glm::vec3 ProjectilePosition(std::mt19937& random) const {
        std::uniform_real_distribution<float> across(-5.5f, 5.5f);
        std::uniform_real_distribution<float> along(-length / 2 + 0.5f, length / 2 - 0.5f);
        const float x = across(random);
        return {x, 1.2f, along(random)};
    }
    static glm::vec3 ProjectileVelocity(std::mt19937& random) {
        std::uniform_real_distribution<float> angle(0, 6.2831853f);
        const float heading = angle(random);
        return glm::vec3(std::cos(heading), 0, std::sin(heading)) * 24.0f;
    }
    // The enemies walk in changing directions, as the navigation would have them do (the vertical speed is
    // scaled with the rest, as it always was here).
    static glm::vec3 Walk(std::mt19937& random, float verticalSpeed) {
        const float heading = 6.2831853f * static_cast<float>(random() % 1000) / 1000.0f;
        return glm::vec3(std::cos(heading), verticalSpeed, std::sin(heading)) * 2.0f;
    }

    float length;
};

// How the room's projectiles fly: as simulated bodies, or as the game's shots do (swept spheres).
enum class Shots { bodies, swept };

// A walled room with enemies standing on its floor, fast projectiles bouncing off its walls and trigger
// volumes around some of the enemies, laid out from a fixed seed; with `hitVolumes`, every enemy also has
// a trigger volume that the projectiles meet, as the game's enemies do.
class Room {
public:
    Room(int enemyCount, int projectileCount, int triggerCount, Shots shots = Shots::swept,
         bool hitVolumes = false)
        : scene("bench"), world(AddWorld(scene)), layout(enemyCount) {
        bouncy.friction = 0;
        bouncy.bounciness = 1;
        bouncy.bounceCombine = PhysicsMaterialCombine::maximum;
        bouncy.frictionCombine = PhysicsMaterialCombine::minimum;
        for (const RoomLayout::Box& box : layout.Walls()) {
            Wall(box.position, box.size);
        }
        for (int index = 0; index < enemyCount; ++index) {
            SceneObject& enemy = scene.CreateObject("Enemy");
            enemy.SetLayer(enemyLayer);
            enemy.GetTransform().SetPosition(layout.EnemyPosition(index));
            auto& capsule = enemy.AddComponent<CapsuleCollider>();
            capsule.SetRadius(0.35f);
            capsule.SetHeight(1.6f);
            auto& body = enemy.AddComponent<Rigidbody>();
            RigidbodyConstraints upright;
            upright.freezeRotationX = upright.freezeRotationY = upright.freezeRotationZ = true;
            body.SetConstraints(upright);
            enemies.push_back(&body);
            if (index < triggerCount) {
                SceneObject& range = scene.CreateObject("AttackRange", &enemy);
                range.SetLayer(rangeLayer);
                range.GetTransform().SetLocalPosition({0, 0, 0});
                auto& sphere = range.AddComponent<SphereCollider>();
                sphere.SetRadius(1.5f);
                sphere.SetTrigger(true);
            }
            if (hitVolumes) {
                SceneObject& volume = scene.CreateObject("Hit volume", &enemy);
                volume.SetLayer(hitVolumeLayer);
                volume.GetTransform().SetLocalPosition({0, 0.2f, 0});
                auto& sphere = volume.AddComponent<SphereCollider>();
                sphere.SetRadius(0.9f);
                sphere.SetTrigger(true);
            }
        }
        for (int index = 0; index < projectileCount; ++index) {
            SceneObject& projectile = scene.CreateObject("Projectile");
            projectile.SetLayer(projectileLayer);
            projectile.GetTransform().SetPosition(layout.ProjectilePosition(random));
            if (shots == Shots::swept) {
                auto& flight = projectile.AddComponent<ProjectileFlight>();
                flight.radius = 0.15f;
                flight.solidLayers = {{wallLayer}};
                flight.Launch(RoomLayout::ProjectileVelocity(random));
                flights.push_back(&flight);
                continue;
            }
            auto& sphere = projectile.AddComponent<SphereCollider>();
            sphere.SetRadius(0.15f);
            sphere.SetMaterial(&bouncy);
            auto& body = projectile.AddComponent<Rigidbody>();
            body.SetUseGravity(false);
            RigidbodyConstraints planar;
            planar.freezePositionY = true;
            planar.freezeRotationX = planar.freezeRotationY = planar.freezeRotationZ = true;
            body.SetConstraints(planar);
            body.SetVelocity(RoomLayout::ProjectileVelocity(random));
        }
    }

    // One fixed step as the game takes it: the simulation, then the shots' flights.
    void Step() {
        world.Simulate(step);
        for (ProjectileFlight* flight : flights) {
            flight->Advance(step, listener);
        }
    }

    // Volumes the shots have entered so far.
    int VolumesEntered() const { return listener.volumes; }

    void Steer() {
        for (Rigidbody* enemy : enemies) {
            enemy->SetVelocity(RoomLayout::Walk(random, enemy->Velocity().y));
        }
    }

    Scene scene;
    PhysicsWorld& world;
    RoomLayout layout;
    std::mt19937 random{20240531};

private:
    static PhysicsWorld& AddWorld(Scene& scene) {
        PhysicsSettings settings;
        // Projectiles meet walls and the enemies' hit volumes only; attack ranges look for enemies only.
        for (int layer = 0; layer < PhysicsLayers::count; ++layer) {
            if (layer != wallLayer && layer != hitVolumeLayer) {
                settings.layers.IgnoreCollision(projectileLayer, layer);
            }
            if (layer != enemyLayer) {
                settings.layers.IgnoreCollision(rangeLayer, layer);
            }
            if (layer != projectileLayer) {
                settings.layers.IgnoreCollision(hitVolumeLayer, layer);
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

    // The game's shots bounce off walls by their flight and end on hit volumes; here they fly on.
    struct CountingListener : FlightListener {
        void OnFlightContact(const RaycastHit&) override {}
        void OnFlightVolume(Collider&) override { volumes += 1; }
        int volumes = 0;
    };

    PhysicsMaterial bouncy;
    std::vector<Rigidbody*> enemies;
    std::vector<ProjectileFlight*> flights;
    CountingListener listener;
};

// The same room built directly on Bullet, the way a game without the engine's layer would: static boxes,
// capsule bodies that may not turn, bouncing spheres without gravity and trigger objects carried along with
// their enemies, filtered by the same layers; each step reads every contact point, as the engine's contact
// reports do.
class RawBulletRoom {
public:
    RawBulletRoom(int enemyCount, int projectileCount, int triggerCount) : layout(enemyCount) {
        dynamics.setGravity(btVector3(0, -9.81f, 0));
        btContactSolverInfo& solver = dynamics.getSolverInfo();
        solver.m_restitutionVelocityThreshold = 2;
        solver.m_splitImpulse = true;
        solver.m_splitImpulsePenetrationThreshold = 0;
        const int everything = -1;
        for (const RoomLayout::Box& box : layout.Walls()) {
            auto& shape = Own(std::make_unique<btBoxShape>(ToBullet(box.size / 2.0f)));
            auto wall = std::make_unique<btCollisionObject>();
            wall->setCollisionShape(&shape);
            wall->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(box.position)));
            // Friction and bounce multiply here: these give the engine's averaged 0.6 against enemies and
            // a full bounce against the projectiles.
            wall->setFriction(0.7746f);
            wall->setRestitution(1);
            dynamics.addCollisionObject(wall.get(), Bit(wallLayer), everything);
            objects.push_back(std::move(wall));
        }
        btCapsuleShape& capsule = Own(std::make_unique<btCapsuleShape>(0.35f, 0.9f));
        btVector3 capsuleInertia;
        capsule.calculateLocalInertia(1, capsuleInertia);
        btSphereShape& range = Own(std::make_unique<btSphereShape>(1.5f));
        for (int index = 0; index < enemyCount; ++index) {
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &capsule, capsuleInertia);
            info.m_startWorldTransform.setOrigin(ToBullet(layout.EnemyPosition(index)));
            info.m_friction = 0.7746f;
            auto enemy = std::make_unique<btRigidBody>(info);
            enemy->setAngularFactor(0);
            enemy->forceActivationState(DISABLE_DEACTIVATION);
            dynamics.addRigidBody(enemy.get(), Bit(enemyLayer), everything & ~Bit(projectileLayer));
            if (index < triggerCount) {
                auto trigger = std::make_unique<btCollisionObject>();
                trigger->setCollisionShape(&range);
                trigger->setWorldTransform(enemy->getWorldTransform());
                trigger->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                           btCollisionObject::CF_NO_CONTACT_RESPONSE);
                trigger->forceActivationState(DISABLE_DEACTIVATION);
                dynamics.addCollisionObject(trigger.get(), Bit(rangeLayer), Bit(enemyLayer));
                triggers.push_back({trigger.get(), enemy.get()});
                objects.push_back(std::move(trigger));
            }
            enemies.push_back(enemy.get());
            objects.push_back(std::move(enemy));
        }
        btSphereShape& sphere = Own(std::make_unique<btSphereShape>(0.15f));
        btVector3 sphereInertia;
        sphere.calculateLocalInertia(1, sphereInertia);
        for (int index = 0; index < projectileCount; ++index) {
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &sphere, sphereInertia);
            info.m_startWorldTransform.setOrigin(ToBullet(layout.ProjectilePosition(random)));
            info.m_friction = 0;
            info.m_restitution = 1;
            auto projectile = std::make_unique<btRigidBody>(info);
            dynamics.addRigidBody(projectile.get(), Bit(projectileLayer), Bit(wallLayer));
            projectile->setGravity(btVector3(0, 0, 0));
            projectile->forceActivationState(DISABLE_DEACTIVATION);
            projectile->setLinearVelocity(ToBullet(RoomLayout::ProjectileVelocity(random)));
            objects.push_back(std::move(projectile));
        }
    }
    ~RawBulletRoom() {
        for (auto& object : objects) {
            dynamics.removeCollisionObject(object.get());
        }
    }

    void Steer() {
        for (btRigidBody* enemy : enemies) {
            enemy->setLinearVelocity(ToBullet(RoomLayout::Walk(random, enemy->getLinearVelocity().y())));
        }
    }

    int Step() {
        for (const auto& [trigger, enemy] : triggers) {
            trigger->setWorldTransform(enemy->getWorldTransform());
        }
        dynamics.stepSimulation(step, 0);
        int points = 0;
        for (int index = 0; index < dispatcher.getNumManifolds(); ++index) {
            points += dispatcher.getManifoldByIndexInternal(index)->getNumContacts();
        }
        return points;
    }

private:
    static int Bit(int layer) { return 1 << layer; }
    static btVector3 ToBullet(const glm::vec3& value) { return btVector3(value.x, value.y, value.z); }
    template <class Shape> Shape& Own(std::unique_ptr<Shape> shape) {
        Shape& owned = *shape;
        shapes.push_back(std::move(shape));
        return owned;
    }

    RoomLayout layout;
    std::mt19937 random{20240531};
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btRigidBody*> enemies;
    std::vector<std::pair<btCollisionObject*, btRigidBody*>> triggers;
};

template <class SomeRoom> void StepRoom(SomeRoom& room);
template <> void StepRoom(Room& room) {
    room.Step();
}
template <> void StepRoom(RawBulletRoom& room) {
    benchmark::DoNotOptimize(room.Step());
}

// One fixed step of a room with `enemies` enemies, `projectiles` projectiles and `triggers` trigger volumes,
// after 50 steps to settle.
template <class SomeRoom>
void StepOfARoom(benchmark::State& state, int enemies, int projectiles, int triggers) {
    SomeRoom room(enemies, projectiles, triggers);
    for (int warm = 0; warm < 50; ++warm) {
        room.Steer();
        StepRoom(room);
    }
    for (auto _ : state) {
        state.PauseTiming();
        room.Steer();
        state.ResumeTiming();
        StepRoom(room);
    }
}

// 200 enemies, 500 projectiles and 20 trigger volumes, through the engine and the game's swept shots,
// and straight on Bullet with a body per projectile: the engine should cost no more than half of the raw
// scene.
void FixedStepOfABusyRoom(benchmark::State& state) {
    StepOfARoom<Room>(state, 200, 500, 20);
}
BENCHMARK(FixedStepOfABusyRoom)->Unit(benchmark::kMicrosecond);

void FixedStepOfABusyRoomInRawBullet(benchmark::State& state) {
    StepOfARoom<RawBulletRoom>(state, 200, 500, 20);
}
BENCHMARK(FixedStepOfABusyRoomInRawBullet)->Unit(benchmark::kMicrosecond);

// The step over the number of enemies (a tenth of them with a trigger volume) among 100 projectiles: the
// cost should grow in proportion.
void FixedStepOverEnemies(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    StepOfARoom<Room>(state, enemies, 100, enemies / 10);
    state.SetComplexityN(enemies);
}
BENCHMARK(FixedStepOverEnemies)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);

// The character's shots of a busy room: 60 enemies with hit volumes and 150 shots in flight, as bodies
// in the simulation (how they flew before) and as swept spheres (how they fly now).
void ShotsOfABusyRoom(benchmark::State& state, Shots shots) {
    Room room(60, 150, 0, shots, true);
    for (int warm = 0; warm < 50; ++warm) {
        room.Steer();
        room.Step();
    }
    for (auto _ : state) {
        state.PauseTiming();
        room.Steer();
        state.ResumeTiming();
        room.Step();
    }
    if (shots == Shots::swept) {
        state.counters["volumesEntered"] = room.VolumesEntered();
    }
}
void ShotsOfABusyRoomAsBodies(benchmark::State& state) {
    ShotsOfABusyRoom(state, Shots::bodies);
}
BENCHMARK(ShotsOfABusyRoomAsBodies)->Unit(benchmark::kMicrosecond);
void ShotsOfABusyRoomSwept(benchmark::State& state) {
    ShotsOfABusyRoom(state, Shots::swept);
}
BENCHMARK(ShotsOfABusyRoomSwept)->Unit(benchmark::kMicrosecond);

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
