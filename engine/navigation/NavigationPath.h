#pragma once

#include <glm/vec3.hpp>

#include <vector>

namespace floorbound {

// Whether a path reaches the point it was asked for.
enum class NavigationPathStatus {
    // It ends at the requested point.
    complete,
    // It ends at the reachable point nearest the requested one (the point is inside an obstacle, off
    // the mesh nearby, or on a part of the mesh that cannot be reached).
    partial,
    // There is no path: an end is not near the mesh, or there is no mesh.
    invalid,
};

// A path across the walkable mesh: its status and its corners, from the start to the end (empty when
// invalid). A value; it holds nothing of the mesh it was found on.
struct NavigationPath {
    NavigationPathStatus status = NavigationPathStatus::invalid;
    std::vector<glm::vec3> corners;

    // Length along the corners.
    float Length() const;
};

// A point found on the walkable mesh and how far it is from the point asked about.
struct NavigationHit {
    glm::vec3 position{0};
    float distance = 0;
};

} // namespace floorbound
