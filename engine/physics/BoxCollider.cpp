#include "engine/physics/BoxCollider.h"

#include "engine/physics/BulletConversions.h"

#include <algorithm>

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

glm::vec3 BoxCollider::HalfExtents(const glm::vec3& scale) const {
    return glm::max(glm::abs(size * scale) * 0.5f, glm::vec3(minimumShapeExtent));
}

float BoxCollider::Volume(const glm::vec3& scale) const {
    const glm::vec3 half = HalfExtents(scale);
    return 8 * half.x * half.y * half.z;
}

} // namespace floorbound
