#pragma once

#include "engine/navigation/NavigationGeometry.h"

#include <string_view>

namespace floorbound {

class SceneObject;

// Static box colliders count as obstacles on objects with this tag or on this layer (walls and obstacles).
inline constexpr std::string_view obstacleTag = "Obstacle";
inline constexpr int obstacleLayer = 10;

// What a room's walkable mesh is baked from, gathered from the active objects at and below `room`: each
// enabled NavigationFloor is a walkable rectangle; each enabled NavigationObstacle, and each enabled solid
// BoxCollider that moves with no Rigidbody on an object tagged obstacleTag or on obstacleLayer, is a box to
// walk around. Reads the objects' world poses and keeps nothing of them.
NavigationGeometry GatherRoomGeometry(const SceneObject& room);

} // namespace floorbound
