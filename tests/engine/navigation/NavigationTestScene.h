#pragma once

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationGeometry.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace floorbound::testing {

constexpr float frame = 1.0f / 60.0f;

// A 12 x 24 room centred on the origin (x -6..6, z -12..12) with a wall 6 wide, 2 high and 1 deep
// across its middle (x -3..3, z -0.5..0.5).
inline NavigationGeometry RoomWithWall() {
    NavigationGeometry geometry;
    geometry.AddFloorRectangle({12, 24}, {0, 0, 0});
    geometry.AddObstacleBox({{6, 2, 1}, {0, 1, 0}});
    return geometry;
}

inline bool InsideWall(const glm::vec3& position) {
    return std::abs(position.x) < 3 && std::abs(position.z) < 0.5f;
}

inline float HorizontalDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// A scene with a navigation world baked from `geometry`.
struct NavigationScene {
    Scene scene{"navigation"};
    NavigationWorld& world = scene.AddSystem<NavigationWorld>();

    // Without geometry the world is left unbaked.
    explicit NavigationScene(const std::optional<NavigationGeometry>& geometry = RoomWithWall()) {
        if (geometry) {
            EXPECT_TRUE(world.Bake(*geometry));
        }
    }

    NavMeshAgent& AddAgent(const glm::vec3& position, const std::string& name = "Agent") {
        SceneObject& object = scene.CreateObject(name);
        object.GetTransform().SetPosition(position);
        return object.AddComponent<NavMeshAgent>();
    }

    // Runs frames for `seconds`, calling `afterFrame` after each; stops early when it returns true.
    void Run(float seconds, const std::function<bool()>& afterFrame = {}) {
        for (int index = 0; index < static_cast<int>(seconds / frame); ++index) {
            scene.RunFrame(frame);
            if (afterFrame && afterFrame()) {
                return;
            }
        }
    }
};

} // namespace floorbound::testing
