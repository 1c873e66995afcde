#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/BulletConversions.h"

#include <algorithm>
#include <numbers>

namespace floorbound {

void CapsuleCollider::SetRadius(float value) {
    radius = value;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    height = value;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleDirection value) {
    direction = value;
    ShapeChanged();
}

CapsuleCollider::Dimensions CapsuleCollider::Scaled(const glm::vec3& scale) const {
    const int axis = static_cast<int>(direction);
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float scaledRadius = std::max(std::abs(radius) * across, minimumShapeExtent);
    const float scaledHeight = std::abs(height) * scale[axis];
    return {axis, scaledRadius, std::max(scaledHeight * 0.5f - scaledRadius, 0.0f)};
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const glm::vec3& scale) const {
    const Dimensions scaled = Scaled(scale);
    const float straight = scaled.halfSegment * 2;
    switch (direction) {
    case CapsuleDirection::x:
        return std::make_unique<btCapsuleShapeX>(scaled.radius, straight);
    case CapsuleDirection::z:
        return std::make_unique<btCapsuleShapeZ>(scaled.radius, straight);
    case CapsuleDirection::y:
    default:
        return std::make_unique<btCapsuleShape>(scaled.radius, straight);
    }
}

glm::vec3 CapsuleCollider::ClosestPointInShape(const glm::vec3& point, const glm::vec3& scale) const {
    const Dimensions scaled = Scaled(scale);
    glm::vec3 onSegment(0);
    onSegment[scaled.axis] = std::clamp(point[scaled.axis], -scaled.halfSegment, scaled.halfSegment);
    const glm::vec3 away = point - onSegment;
    const float distance = glm::length(away);
    return distance <= scaled.radius ? point : onSegment + away * (scaled.radius / distance);
}

glm::vec3 CapsuleCollider::HalfExtents(const glm::vec3& scale) const {
    const Dimensions scaled = Scaled(scale);
    glm::vec3 half(scaled.radius);
    half[scaled.axis] += scaled.halfSegment;
    return half;
}

float CapsuleCollider::Volume(const glm::vec3& scale) const {
    const Dimensions scaled = Scaled(scale);
    const float area = std::numbers::pi_v<float> * scaled.radius * scaled.radius;
    return area * (scaled.halfSegment * 2 + 4.0f / 3.0f * scaled.radius);
}

} // namespace floorbound
