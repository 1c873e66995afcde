#pragma once

#include "engine/physics/Collider.h"

namespace floorbound {

// A box of `size` (edge lengths in the object's own space) around the collider's centre.
class BoxCollider : public Collider {
    // Authored fields.
    glm::vec3 size{1};

public:
    template <class Visitor> void Fields(Visitor& visit) {
        Collider::Fields(visit);
        visit("size", size);
    }

    const glm::vec3& Size() const { return size; }
    void SetSize(const glm::vec3& value);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
    glm::vec3 ClosestPointInShape(const glm::vec3& point, const glm::vec3& scale) const override;
    glm::vec3 HalfExtents(const glm::vec3& scale) const override;
    float Volume(const glm::vec3& scale) const override;
    std::optional<ShapeHit> RaycastShape(const glm::vec3& origin, const glm::vec3& direction,
                                         const glm::vec3& scale) const override;
};

} // namespace floorbound
