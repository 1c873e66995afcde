#pragma once

#include "engine/content/ContentReferences.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <optional>

class btCollisionObject;
class btCollisionShape;

namespace floorbound {

class PhysicsWorld;
class Rigidbody;
struct PhysicsAccess;

// A world-space box aligned with the axes.
struct Bounds {
    glm::vec3 min{0};
    glm::vec3 max{0};
};

// Base of the box, sphere and capsule colliders: a shape on its object's physics layer, solid or a trigger,
// sized by the object's lossy scale.
//
// A collider belongs to the nearest enabled Rigidbody on its object or above it and moves with that body;
// without one it is static and follows its transform. While it is enabled and its object active it is in
// the physics world of its scene (when the scene has one). Leaving the world (disabling, deactivating,
// destroying) ends its contacts at once without exit reports, on either side; coming back while touching
// reports them as new.
class Collider : public Component {
    // Authored fields.
    glm::vec3 centre{0};
    bool isTrigger = false;
    SettingsRef<PhysicsMaterial> material;

public:
    Collider();
    ~Collider() override;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("centre", centre);
        visit("isTrigger", isTrigger);
        visit("material", material);
    }

    // The shape's centre in the object's own (scaled) space.
    const glm::vec3& Centre() const { return centre; }
    void SetCentre(const glm::vec3& value);
    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool value);
    // The default material (friction 0.6, bounciness 0) when none was given.
    const PhysicsMaterial& Material() const;
    // Null restores the default. The material must outlive the collider (content materials do).
    void SetMaterial(const PhysicsMaterial* value);

    // The body this collider moves with; null while it is static or out of the world.
    Rigidbody* AttachedRigidbody() const { return body; }
    bool InWorld() const { return world != nullptr; }
    // The point of the shape closest to `point` (world space), where its transform is now; `point` itself
    // when it lies inside.
    glm::vec3 ClosestPoint(const glm::vec3& point) const;
    // The world-space box around the shape, where its transform is now.
    Bounds WorldBounds() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Derived shapes: `scale` is the absolute lossy scale of the object.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const = 0;
    // Closest point of the shape to `point`, both relative to the shape's centre and in its rotation.
    virtual glm::vec3 ClosestPointInShape(const glm::vec3& point, const glm::vec3& scale) const = 0;
    // Half the size of the box around the shape in its own rotation.
    virtual glm::vec3 HalfExtents(const glm::vec3& scale) const = 0;
    virtual float Volume(const glm::vec3& scale) const = 0;
    struct ShapeHit {
        float distance;
        glm::vec3 normal;
    };
    // Where a ray from outside the shape first meets it, relative to the shape's centre and rotation;
    // `direction` has unit length. Nothing for a ray that starts inside.
    virtual std::optional<ShapeHit> RaycastShape(const glm::vec3& origin, const glm::vec3& direction,
                                                 const glm::vec3& scale) const = 0;
    // Derived setters call this after a change of size.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend struct PhysicsAccess;

    struct Pose {
        glm::vec3 position{0};
        glm::quat rotation{1, 0, 0, 0};
        bool operator==(const Pose&) const = default;
    };

    glm::vec3 AbsoluteScale() const;
    // Where the shape is in the world: the object's pose moved by the scaled centre.
    Pose ShapePose() const;
    // The same questions about the shape at `pose`, at the size it was built with.
    glm::vec3 ClosestPointAt(const Pose& pose, const glm::vec3& point) const;
    std::optional<ShapeHit> RaycastAt(const Pose& pose, const glm::vec3& origin,
                                      const glm::vec3& direction) const;
    void BuildShape();

    // Creation order; contacts and query results are ordered by it.
    std::uint64_t serial;
    PhysicsWorld* world = nullptr;
    Rigidbody* body = nullptr;
    const PhysicsMaterial* materialOverride = nullptr;
    bool materialOverridden = false;
    std::unique_ptr<btCollisionShape> shape;
    // A static collider's or a trigger's own collision object; null for a solid part of a body.
    std::unique_ptr<btCollisionObject> standaloneObject;
    glm::vec3 shapeScale{1};
    int shapeLayer = 0;
    // A standalone object's last world pose, or a body part's pose relative to its body.
    Pose syncedPose;
    // The transform's world version when a standalone object last took its pose.
    std::uint64_t syncedVersion = 0;
    int childIndex = -1;
};

} // namespace floorbound
