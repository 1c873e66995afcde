/*
 * Models a capsule as a segment on one object axis with a radius around it. Scaled turns the
 * authored radius, height and direction into that form, and the other geometry methods work from
 * its result, so they agree on the size. The ray test treats the surface as a cylinder and two
 * spheres and keeps the nearest hit.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/BulletConversions.h"
#include "engine/physics/RayGeometry.h"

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

// Expects an absolute scale. Radius 0.5 and height 2 along y at scale (2, 3, 1) give radius 1 and
// full height 6, so halfSegment is 3 - 1 = 2. A height too short for its caps gives halfSegment 0,
// a sphere.
CapsuleCollider::Dimensions CapsuleCollider::Scaled(const glm::vec3& scale) const {
    const int axis = static_cast<int>(direction);
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float scaledRadius = std::max(std::abs(radius) * across, minimumShapeExtent);
    const float scaledHeight = std::abs(height) * scale[axis];
    return {axis, scaledRadius, std::max(scaledHeight * 0.5f - scaledRadius, 0.0f)};
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const glm::vec3& scale) const {
    const Dimensions scaled = Scaled(scale);
    // Bullet's capsule takes the length between the cap centres, not the whole height.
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
    // The nearest point of the segment reduces the rest to a sphere test around it.
    onSegment[scaled.axis] = std::clamp(point[scaled.axis], -scaled.halfSegment, scaled.halfSegment);
    const glm::vec3 away = point - onSegment;
    const float distance = glm::length(away);
    // The radius is never below minimumShapeExtent, so a point on the segment takes the first
    // branch and distance is not zero in the division.
    return distance <= scaled.radius ? point : onSegment + away * (scaled.radius / distance);
}

glm::vec3 CapsuleCollider::HalfExtents(const glm::vec3& scale) const {
    const Dimensions scaled = Scaled(scale);
    glm::vec3 half(scaled.radius);
    half[scaled.axis] += scaled.halfSegment;
    return half;
}

std::optional<Collider::ShapeHit> CapsuleCollider::RaycastShape(const glm::vec3& origin,
                                                                const glm::vec3& direction,
                                                                const glm::vec3& scale) const {
    const Dimensions scaled = Scaled(scale);
    const int axis = scaled.axis;
    // ClosestPointInShape returns an inside point unchanged, so the comparison with exactly zero
    // is reliable.
    if (glm::length(origin - ClosestPointInShape(origin, scale)) == 0) {
        return std::nullopt; // starts inside
    }
    std::optional<ShapeHit> nearest;
    // The straight part: a cylinder about the axis, between the two caps.
    glm::vec3 flatOrigin = origin;
    glm::vec3 flatDirection = direction;
    flatOrigin[axis] = 0;
    flatDirection[axis] = 0;
    const float a = glm::dot(flatDirection, flatDirection);
    // A ray almost parallel to the axis would divide by nearly zero here; the caps decide such a
    // hit.
    if (a > 1e-12f) {
        const float b = glm::dot(flatOrigin, flatDirection);
        const float c = glm::dot(flatOrigin, flatOrigin) - scaled.radius * scaled.radius;
        // The roots of a*t*t + 2*b*t + c = 0 are the crossings of the endless cylinder. With
        // radius 1, origin (-5, 0, 0) and direction (1, 0, 0) on a y capsule, a = 1, b = -5, c =
        // 24, and the smaller root is 4.
        const float discriminant = b * b - a * c;
        // With c at or below zero the origin is within the endless cylinder, so the ray can enter
        // the capsule only through a cap.
        if (c > 0 && discriminant >= 0) {
            const float distance = (-b - std::sqrt(discriminant)) / a;
            const float height = origin[axis] + direction[axis] * distance;
            // A crossing beyond the straight part is not on the capsule, though a cap may still be
            // hit.
            if (distance >= 0 && std::abs(height) <= scaled.halfSegment) {
                glm::vec3 normal = flatOrigin + flatDirection * distance;
                nearest = ShapeHit{distance, glm::normalize(normal)};
            }
        }
    }
    // Whole spheres can stand for the caps: a ray from outside meets the outer surface before any
    // part of a sphere hidden within the capsule, and the nearest hit wins.
    for (const float end : {-scaled.halfSegment, scaled.halfSegment}) {
        glm::vec3 centre(0);
        centre[axis] = end;
        const std::optional<float> distance = RaySphereDistance(origin, direction, centre, scaled.radius);
        if (distance && (!nearest || *distance < nearest->distance)) {
            nearest = ShapeHit{*distance, glm::normalize(origin + direction * *distance - centre)};
        }
    }
    return nearest;
}

float CapsuleCollider::Volume(const glm::vec3& scale) const {
    const Dimensions scaled = Scaled(scale);
    const float area = std::numbers::pi_v<float> * scaled.radius * scaled.radius;
    // The cylinder plus both caps as one full sphere: radius 1 and halfSegment 2 give pi * (4 +
    // 4/3), about 16.76.
    return area * (scaled.halfSegment * 2 + 4.0f / 3.0f * scaled.radius);
}

} // namespace floorbound
