#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationGeometry.h"
#include "engine/navigation/NavigationMeshBuilder.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace floorbound {
namespace {

// A 12 x 24 room with walls round it and ten obstacles: four crates, two long benches, four pillars.
NavigationGeometry RoomWithTenObstacles() {
    NavigationGeometry geometry;
    geometry.AddFloorRectangle({12, 24}, {0, 0, 0});
    // Boxes are given as size, then centre, so a y of half the height stands them on the floor.
    // Walls one unit thick centred at 12 and 6 leave inner faces at 11.5 and 5.5.
    geometry.AddObstacleBox({{12, 3, 1}, {0, 1.5f, 12}});
    geometry.AddObstacleBox({{12, 3, 1}, {0, 1.5f, -12}});
    geometry.AddObstacleBox({{1, 3, 24}, {6, 1.5f, 0}});
    geometry.AddObstacleBox({{1, 3, 24}, {-6, 1.5f, 0}});
    for (const float z : {-8.0f, 8.0f}) {
        for (const float x : {-3.0f, 3.0f}) {
            // The turn of 0.4 radians about the vertical keeps the crates' edges off the room's
            // axes.
            geometry.AddObstacleBox(
                {{1.5f, 1, 1.5f}, {x, 0.5f, z}, glm::angleAxis(0.4f, glm::vec3(0, 1, 0))});
        }
    }
    geometry.AddObstacleBox({{4, 1, 1}, {-2, 0.5f, -3}});
    geometry.AddObstacleBox({{4, 1, 1}, {2, 0.5f, 3}});
    for (const float z : {-5.0f, 0.0f, 5.0f, 10.0f}) {
        // The pillars at z -5 and 0 stand at x 3.5, those at 5 and 10 at x -3.5.
        geometry.AddObstacleBox({{0.8f, 3, 0.8f}, {z > 4 ? -3.5f : 3.5f, 1.5f, z}});
    }
    return geometry;
}

// Baking the room's walkable mesh from nothing, as the first build of a room does.
void BakeRoomWithTenObstacles(benchmark::State& state) {
    const NavigationGeometry geometry = RoomWithTenObstacles();
    const NavigationSettings settings;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BuildDetourNavMesh(geometry, settings));
    }
}
BENCHMARK(BakeRoomWithTenObstacles)->Unit(benchmark::kMillisecond);

// The same room baked again, as a later build of the same room does: the kept mesh is copied, and the
// crowd set up on it.
void BakeRoomWithTenObstaclesAgain(benchmark::State& state) {
    Scene scene("bench");
    NavigationWorld& world = scene.AddSystem<NavigationWorld>();
    const NavigationGeometry geometry = RoomWithTenObstacles();
    world.Bake(geometry);
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.Bake(geometry));
    }
}
BENCHMARK(BakeRoomWithTenObstaclesAgain)->Unit(benchmark::kMillisecond);

// 100 agents crossing the room back and forth through each other, `frames` frames of 1/60 s at a time.
void AgentsCrossingTheRoom(benchmark::State& state, int frames) {
    Scene scene("bench");
    NavigationWorld& world = scene.AddSystem<NavigationWorld>();
    world.Bake(RoomWithTenObstacles());
    std::vector<NavMeshAgent*> agents;
    for (int index = 0; index < state.range(0); ++index) {
        const float x = -4.5f + static_cast<float>(index % 10);
        const float side = index % 20 < 10 ? -1.0f : 1.0f;
        const float z = side * (10.5f - static_cast<float>(index / 20));
        SceneObject& object = scene.CreateObject("Agent");
        object.GetTransform().SetPosition({x, 0, z});
        NavMeshAgent& agent = object.AddComponent<NavMeshAgent>();
        agent.radius = 0.4f;
        agent.SetDestination({-x, 0, -z});
        agents.push_back(&agent);
    }
    for (auto _ : state) {
        for (int frame = 0; frame < frames; ++frame) {
            world.AdvanceFrame(1.0f / 60.0f, 1.0f / 60.0f);
            for (NavMeshAgent* agent : agents) {
                if (agent->RemainingDistance() < 0.5f) {
                    const glm::vec3 position = agent->GetTransform().Position();
                    agent->SetDestination({-position.x, 0, -position.z});
                }
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * frames);
}

// One frame: with the crowd stepped at its own rate, some frames step it and some only move the agents
// between two steps, so the cost of a second is the figure to compare.
void AgentsSteppedForOneFrame(benchmark::State& state) {
    AgentsCrossingTheRoom(state, 1);
}
BENCHMARK(AgentsSteppedForOneFrame)->Arg(100)->Unit(benchmark::kMicrosecond);

void AgentsWalkingForOneSecond(benchmark::State& state) {
    AgentsCrossingTheRoom(state, 60);
}
BENCHMARK(AgentsWalkingForOneSecond)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace floorbound
