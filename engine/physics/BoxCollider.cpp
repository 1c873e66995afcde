/*
 * Answers the collider's geometry questions for a box in its own frame, with the centre at the
 * origin and the faces square to the axes. Each answer starts from HalfExtents, so the Bullet
 * shape, closest point, ray test and volume agree on one scaled size. A new size goes through
 * ShapeChanged, which refiles a collider that is in a world.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/BulletConversions.h"

#include <algorithm>
#include <limits>

namespace floorbound {

void BoxCollider::SetSize(const glm::vec3& value) {
    size = value;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const glm::vec3& scale) const {
    const glm::vec3 half = HalfExtents(scale);
    auto box = std::make_unique<btBoxShape>(ToBullet(half));
    // The margin lies inside the box; a thin box gets a thinner one.
    box->setMargin(std::min(box->getMargin(), std::min({half.x, half.y, half.z}) * 0.5f));
    return box;
}

glm::vec3 BoxCollider::ClosestPointInShape(const glm::vec3& point, const glm::vec3& scale) const {
    const glm::vec3 half = HalfExtents(scale);
    return glm::clamp(point, -half, half);
}

// Negative sizes count as positive, and the lower bound keeps a zero edge from giving a flat box:
// size (2, 0, -4) at scale 1 gives (1, 0.0001, 2).
glm::vec3 BoxCollider::HalfExtents(const glm::vec3& scale) const {
    return glm::max(glm::abs(size * scale) * 0.5f, glm::vec3(minimumShapeExtent));
}

std::optional<Collider::ShapeHit>
BoxCollider::RaycastShape(const glm::vec3& origin, const glm::vec3& direction, const glm::vec3& scale) const {
    const glm::vec3 half = HalfExtents(scale);
    // An origin exactly on a face counts as inside, so it gives no hit.
    if (glm::all(glm::lessThanEqual(glm::abs(origin), half))) {
        return std::nullopt;
    }
    // The slabs between each pair of faces: the ray is inside the box where it is inside all three.
    float entry = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int entryAxis = 0;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to these faces would divide by zero. It either misses the box or gets no
        // limit from this axis.
        if (direction[axis] == 0) {
            if (std::abs(origin[axis]) > half[axis]) {
                return std::nullopt;
            }
            continue;
        }
        float near = (-half[axis] - origin[axis]) / direction[axis];
        float far = (half[axis] - origin[axis]) / direction[axis];
        if (near > far) {
            std::swap(near, far);
        }
        // The last slab entered decides the hit and its face. With half extents 1, origin (-3, 0,
        // 0) and direction (1, 0, 0), x gives near 2 and far 4, so the hit is at 2 with normal
        // (-1, 0, 0).
        if (near > entry) {
            entry = near;
            entryAxis = axis;
        }
        exit = std::min(exit, far);
    }
    // A negative entry means the box lies behind the origin.
    if (entry > exit || entry < 0) {
        return std::nullopt;
    }
    glm::vec3 normal(0);
    normal[entryAxis] = direction[entryAxis] > 0 ? -1.0f : 1.0f;
    return ShapeHit{entry, normal};
}

float BoxCollider::Volume(const glm::vec3& scale) const {
    const glm::vec3 half = HalfExtents(scale);
    return 8 * half.x * half.y * half.z;
}

} // namespace floorbound
