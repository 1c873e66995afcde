#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace floorbound {

// A solid box in world space: `size` is its full extent along its own axes, `position` its centre.
struct NavigationObstacleBox {
    glm::vec3 size{1};
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
};

// What a walkable mesh is baked from: walkable surfaces as triangles and obstacles as boxes, all in
// world space. Plain geometry, so a bake can be fed by hand; GatherRoomGeometry fills one from a room.
class NavigationGeometry {
public:
    // A flat rectangle of `size` (along its own x and z axes) centred on `position`.
    void AddFloorRectangle(const glm::vec2& size, const glm::vec3& position,
                           const glm::quat& rotation = glm::quat(1, 0, 0, 0));
    // One walkable triangle, in either winding (it is turned to face up).
    void AddFloorTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    // Nothing inside the box, under it, or low enough below it to bump an agent's head is walkable.
    void AddObstacleBox(const NavigationObstacleBox& box) { obstacles.push_back(box); }

    // Three corners per triangle, each triangle facing up.
    const std::vector<glm::vec3>& FloorVertices() const { return floorVertices; }
    const std::vector<NavigationObstacleBox>& ObstacleBoxes() const { return obstacles; }
    bool HasFloor() const { return !floorVertices.empty(); }

private:
    std::vector<glm::vec3> floorVertices;
    std::vector<NavigationObstacleBox> obstacles;
};

} // namespace floorbound
