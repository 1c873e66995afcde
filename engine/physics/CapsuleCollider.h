#pragma once

#include "engine/physics/Collider.h"

#include <array>

namespace floorbound {

// The object axis a capsule lies along.
enum class CapsuleDirection { x, y, z };
constexpr auto EnumEntries(CapsuleDirection) {
    return std::array{EnumEntry<CapsuleDirection>{CapsuleDirection::x, "x"},
                      EnumEntry<CapsuleDirection>{CapsuleDirection::y, "y"},
                      EnumEntry<CapsuleDirection>{CapsuleDirection::z, "z"}};
}

// A capsule around the collider's centre. `height` is the whole length, caps included; a height below
// twice the radius gives a sphere. The radius grows with the larger of the two other scale axes.
class CapsuleCollider : public Collider {
    // Authored fields.
    float radius = 0.5f;
    float height = 2;
    CapsuleDirection direction = CapsuleDirection::y;

public:
    template <class Visitor> void Fields(Visitor& visit) {
        Collider::Fields(visit);
        visit("radius", radius);
        visit("height", height);
        visit("direction", direction);
    }

    float Radius() const { return radius; }
    void SetRadius(float value);
    float Height() const { return height; }
    void SetHeight(float value);
    CapsuleDirection Direction() const { return direction; }
    void SetDirection(CapsuleDirection value);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
    glm::vec3 ClosestPointInShape(const glm::vec3& point, const glm::vec3& scale) const override;
    glm::vec3 HalfExtents(const glm::vec3& scale) const override;
    float Volume(const glm::vec3& scale) const override;
    std::optional<ShapeHit> RaycastShape(const glm::vec3& origin, const glm::vec3& direction,
                                         const glm::vec3& scale) const override;

private:
    struct Dimensions {
        int axis;
        float radius;
        // Half the length of the straight part between the caps.
        float halfSegment;
    };
    Dimensions Scaled(const glm::vec3& scale) const;
};

} // namespace floorbound
