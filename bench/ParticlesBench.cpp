/*
 * Times particle work on a bare scene in three ways: one large emitter under different collision
 * settings, many small emitters among walls and triggers, and the building of billboards alone.
 * Each benchmark seeds its own random source, builds the scene, emits its particles by hand before
 * the timed loop and then repeats a single operation. The first two run whole scene frames and
 * afterwards check that the particle count is unchanged, since a shrinking population would make
 * later frames cheaper and the average meaningless.
 */
#include "engine/math/Random.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

namespace floorbound {
namespace {

// The values travel as integer benchmark arguments and appear in the reported names, as in
// collisions:2, so reordering them changes which case an earlier result refers to.
enum class Collisions { none, ground, groundAndLayers, groundAndTriggers };

// One frame of 2,000 particles in one emitter: gravity, size and colour over their lives, and the
// collisions asked for (layers: sphere casts and overlaps against a room of 20 box colliders; triggers:
// the same boxes as triggers, which a particle reports but never bounces off, as coins meet pickups).
void ParticlesSimulatedForOneFrame(benchmark::State& state) {
    const auto collisions = static_cast<Collisions>(state.range(1));
    // A fixed seed gives each run the same particles. The services hold a pointer to this local,
    // so it is declared before the scene and outlives it.
    Random random(7);
    EngineServices services;
    services.random = &random;
    Scene scene("bench", services);
    // The other two cases run without a physics world, so their frames carry none of its cost.
    if (collisions == Collisions::groundAndLayers || collisions == Collisions::groundAndTriggers) {
        scene.AddSystem<PhysicsWorld>();
        for (int index = 0; index < 20; ++index) {
            SceneObject& wall = scene.CreateObject("Wall");
            wall.SetLayer(10);
            // Integer division and remainder lay the boxes out in four rows of five, 4 units
            // apart: index 7 gives x = 2 * 4 - 8 = 0 and z = 1 * 4 - 6 = -2.
            wall.GetTransform().SetPosition(glm::vec3((index % 5) * 4 - 8, 0.5f, (index / 5) * 4 - 6));
            wall.AddComponent<BoxCollider>().SetTrigger(collisions == Collisions::groundAndTriggers);
        }
    }
    ParticleSimulation& simulation = AddParticleSimulation(scene);
    auto& emitter = scene.CreateObject("Emitter").AddComponent<ParticleSystem>();
    emitter.GetTransform().SetPosition(glm::vec3(0, 3, 0));
    emitter.Stop();
    emitter.maxParticles = static_cast<int>(state.range(0));
    // At 60 frames a second this lasts 60 million frames, so no particle expires while the loop
    // runs.
    emitter.startLifetime = 1e6f;
    emitter.startSpeed = ParticleRange(1, 5);
    emitter.startSize = ParticleRange(0.1f, 0.3f);
    emitter.shape.shapeType = ParticleShapeType::sphere;
    emitter.simulationSpace = ParticleSimulationSpace::world;
    emitter.gravityModifier = 1;
    emitter.sizeOverLifetime.enabled = true;
    emitter.sizeOverLifetime.size = Curve::Linear(0, 1, 1, 0);
    emitter.colourOverLifetime.enabled = true;
    emitter.colourOverLifetime.colour.keys = {{0, {1, 1, 1, 1}}, {1, {1, 0, 0, 0}}};
    emitter.collision.enabled = collisions != Collisions::none;
    // The bit matches layer 10 given to the boxes above. With ground alone the mask is 0, which
    // selects no layer.
    emitter.collision.collidesWith =
        collisions == Collisions::groundAndLayers || collisions == Collisions::groundAndTriggers ? 1 << 10
                                                                                                 : 0;
    emitter.collision.bounce = 0.4f;
    emitter.Emit(emitter.maxParticles);
    // One frame runs untimed, keeping any first-frame work out of the measurement.
    scene.RunFrame(1.0f / 60.0f);
    for (auto _ : state) {
        scene.RunFrame(1.0f / 60.0f);
    }
    // Reports an error in place of a timing that covered fewer particles than the case names.
    if (simulation.ParticleCount() != emitter.maxParticles) {
        state.SkipWithError("particles were lost");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ParticlesSimulatedForOneFrame)
    ->ArgNames({"particles", "collisions"})
    ->Args({2000, static_cast<int>(Collisions::none)})
    ->Args({2000, static_cast<int>(Collisions::ground)})
    ->Args({2000, static_cast<int>(Collisions::groundAndLayers)})
    ->Args({2000, static_cast<int>(Collisions::groundAndTriggers)})
    ->Unit(benchmark::kMicrosecond);

// One frame of 40 small bursts of 15 particles spread over a room of 20 walls and 20 triggers on the
// layers they collide with, as coins and hit sparks fly after a fight.
void SmallBurstsInARoomForOneFrame(benchmark::State& state) {
    Random random(7);
    EngineServices services;
    services.random = &random;
    Scene scene("bench", services);
    scene.AddSystem<PhysicsWorld>();
    for (int index = 0; index < 40; ++index) {
        SceneObject& box = scene.CreateObject(index < 20 ? "Wall" : "Pickup");
        // Indices 0 to 19 are solid walls on layer 10, and 20 to 39 are triggers on layer 22.
        box.SetLayer(index < 20 ? 10 : 22);
        box.GetTransform().SetPosition(glm::vec3((index % 8) * 3 - 12, 0.5f, (index / 8) * 4 - 8));
        box.AddComponent<BoxCollider>().SetTrigger(index >= 20);
    }
    ParticleSimulation& simulation = AddParticleSimulation(scene);
    for (int index = 0; index < 40; ++index) {
        auto& emitter = scene.CreateObject("Burst").AddComponent<ParticleSystem>();
        // Shifted by 1.5 in x and 2 in z from the box grid, so bursts start between box centres:
        // burst 0 is at (-10.5, 1, -6), box 0 at (-12, 0.5, -8).
        emitter.GetTransform().SetPosition(glm::vec3((index % 8) * 3 - 10.5f, 1, (index / 8) * 4 - 6));
        emitter.Stop();
        emitter.maxParticles = 15;
        emitter.startLifetime = 1e6f;
        emitter.startSpeed = ParticleRange(0.2f, 1);
        emitter.startSize = ParticleRange(0.1f, 0.2f);
        emitter.shape.shapeType = ParticleShapeType::sphere;
        emitter.simulationSpace = ParticleSimulationSpace::world;
        emitter.gravityModifier = 1;
        emitter.collision.enabled = true;
        emitter.collision.dampen = 0.5f;
        emitter.collision.collideWithGround = true;
        // Both layers must be in the mask, or half of the boxes would drop out of the test.
        emitter.collision.collidesWith = (1 << 10) | (1 << 22);
        emitter.collision.bounce = 0.4f;
        emitter.Emit(emitter.maxParticles);
    }
    scene.RunFrame(1.0f / 60.0f);
    for (auto _ : state) {
        scene.RunFrame(1.0f / 60.0f);
    }
    if (simulation.ParticleCount() != 40 * 15) {
        state.SkipWithError("particles were lost");
    }
    state.SetItemsProcessed(state.iterations() * 40 * 15);
}
BENCHMARK(SmallBurstsInARoomForOneFrame)->Unit(benchmark::kMicrosecond);

// The billboards of 2,000 particles, as handed to the renderer each frame when a window draws.
void ParticleBillboardsForOneFrame(benchmark::State& state) {
    Random random(7);
    EngineServices services;
    services.random = &random;
    Scene scene("bench", services);
    // No frame is run here, so the loop times only the conversion of freshly emitted particles.
    auto& emitter = scene.CreateObject("Emitter").AddComponent<ParticleSystem>();
    emitter.Stop();
    emitter.maxParticles = static_cast<int>(state.range(0));
    emitter.startLifetime = 1e6f;
    emitter.colourOverLifetime.enabled = true;
    emitter.colourOverLifetime.colour.keys = {{0, {1, 1, 1, 1}}, {1, {1, 0, 0, 0}}};
    emitter.Emit(emitter.maxParticles);
    std::vector<Billboard> billboards;
    for (auto _ : state) {
        // Billboards are appended, so without this the list would grow by 2,000 each iteration.
        // Clearing keeps the capacity, so later iterations reuse the storage.
        billboards.clear();
        emitter.AppendBillboards(billboards);
        benchmark::DoNotOptimize(billboards.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ParticleBillboardsForOneFrame)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace floorbound
