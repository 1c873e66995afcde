#pragma once

#include "engine/physics/Collider.h"

namespace floorbound {

// A sphere around the collider's centre; its radius grows with the largest axis of the object's scale.
class SphereCollider : public Collider {
    // Authored fields.
    float radius = 0.5f;

public:
    template <class Visitor> void Fields(Visitor& visit) {
        Collider::Fields(visit);
        visit("radius", radius);
    }

    float Radius() const { return radius; }
    void SetRadius(float value);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
    glm::vec3 ClosestPointInShape(const glm::vec3& point, const glm::vec3& scale) const override;
    glm::vec3 HalfExtents(const glm::vec3& scale) const override;
    float Volume(const glm::vec3& scale) const override;
    std::optional<ShapeHit> RaycastShape(const glm::vec3& origin, const glm::vec3& direction,
                                         const glm::vec3& scale) const override;
};

} // namespace floorbound
