/*
 * Turns floor shapes into a flat list of corners, three per triangle. A rectangle is split along a
 * diagonal, and both halves pass through the same winding check as triangles added by hand.
 */
#include "engine/navigation/NavigationGeometry.h"

namespace floorbound {

void NavigationGeometry::AddFloorRectangle(const glm::vec2& size, const glm::vec3& position,
                                           const glm::quat& rotation) {
    const glm::vec3 halfX = rotation * glm::vec3(size.x * 0.5f, 0, 0);
    const glm::vec3 halfZ = rotation * glm::vec3(0, 0, size.y * 0.5f);
    const glm::vec3 backLeft = position - halfX - halfZ;
    const glm::vec3 backRight = position + halfX - halfZ;
    const glm::vec3 frontLeft = position - halfX + halfZ;
    const glm::vec3 frontRight = position + halfX + halfZ;
    AddFloorTriangle(backLeft, frontLeft, frontRight);
    AddFloorTriangle(backLeft, frontRight, backRight);
}

void NavigationGeometry::AddFloorTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    // The bake reads a triangle as facing up when (b - a) x (c - a) points up.
    const bool facesUp = glm::cross(b - a, c - a).y >= 0;
    // Swapping b and c flips the normal: (0,0,0), (1,0,0), (0,0,1) gives a cross product with y =
    // -1, so it is stored as a, c, b.
    floorVertices.push_back(a);
    floorVertices.push_back(facesUp ? b : c);
    floorVertices.push_back(facesUp ? c : b);
}

} // namespace floorbound
