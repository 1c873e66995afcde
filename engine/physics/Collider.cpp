/*
 * Connects a shape to its scene object and physics world, and carries world-space questions into
 * the shape's frame for the derived classes to answer. OnEnable adds the collider to the scene's
 * world, changes to the shape refile it, and OnDisable or destruction removes it. ClosestPoint and
 * WorldBounds use the transform's present scale, while ClosestPointAt and RaycastAt use the scale
 * stored by BuildShape and so match the built Bullet shape.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/BulletConversions.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

namespace floorbound {

namespace {
// Creation order across the process; only the relative order of two colliders matters.
std::uint64_t nextColliderSerial = 1;

const PhysicsMaterial defaultMaterial;
} // namespace

Collider::Collider() : serial(nextColliderSerial++) {}

Collider::~Collider() {
    // Covers a collider destroyed while still in a world, which would otherwise keep a dangling
    // pointer.
    if (world) {
        world->RemoveCollider(*this);
    }
}

void Collider::SetCentre(const glm::vec3& value) {
    centre = value;
    ShapeChanged();
}

void Collider::SetTrigger(bool value) {
    if (isTrigger == value) {
        return;
    }
    isTrigger = value;
    ShapeChanged();
}

const PhysicsMaterial& Collider::Material() const {
    // The flag tells "never set" from "set to null": a null override gives the default even when a
    // material was authored.
    if (materialOverridden) {
        return materialOverride ? *materialOverride : defaultMaterial;
    }
    return material ? *material : defaultMaterial;
}

// No refile is needed, as the contact hook reads the material whenever a point is added.
void Collider::SetMaterial(const PhysicsMaterial* value) {
    materialOverridden = true;
    materialOverride = value;
}

glm::vec3 Collider::ClosestPoint(const glm::vec3& point) const {
    const Pose pose = ShapePose();
    const glm::vec3 local = glm::inverse(pose.rotation) * (point - pose.position);
    return pose.position + pose.rotation * ClosestPointInShape(local, AbsoluteScale());
}

glm::vec3 Collider::ClosestPointAt(const Pose& pose, const glm::vec3& point) const {
    const glm::vec3 local = glm::inverse(pose.rotation) * (point - pose.position);
    return pose.position + pose.rotation * ClosestPointInShape(local, shapeScale);
}

std::optional<Collider::ShapeHit> Collider::RaycastAt(const Pose& pose, const glm::vec3& origin,
                                                      const glm::vec3& direction) const {
    const glm::quat toShape = glm::inverse(pose.rotation);
    std::optional<ShapeHit> hit =
        RaycastShape(toShape * (origin - pose.position), toShape * direction, shapeScale);
    // Rotation keeps lengths, so the distance already holds in world space and only the normal
    // must be turned back.
    if (hit) {
        hit->normal = pose.rotation * hit->normal;
    }
    return hit;
}

Bounds Collider::WorldBounds() const {
    const Pose pose = ShapePose();
    const glm::vec3 half = HalfExtents(AbsoluteScale());
    const glm::mat3 axes = glm::mat3_cast(pose.rotation);
    // Sums how far each rotated half edge reaches along the world axes. Half extents of 1 turned
    // 45 degrees about z reach about 1.41 in x and y, and 1 in z.
    const glm::vec3 reach =
        glm::abs(axes[0]) * half.x + glm::abs(axes[1]) * half.y + glm::abs(axes[2]) * half.z;
    return {pose.position - reach, pose.position + reach};
}

void Collider::OnEnable() {
    // In a scene without a physics world the collider stays out and world remains null.
    if (PhysicsWorld* found = GetScene().GetSystem<PhysicsWorld>()) {
        found->AddCollider(*this);
    }
}

void Collider::OnDisable() {
    if (world) {
        world->RemoveCollider(*this);
    }
}

void Collider::ShapeChanged() {
    if (world) {
        world->RefileCollider(*this);
    }
}

glm::vec3 Collider::AbsoluteScale() const {
    return glm::abs(GetTransform().LossyScale());
}

Collider::Pose Collider::ShapePose() const {
    const Transform& transform = GetTransform();
    // The centre is in scaled object space, so TransformPoint applies scale, rotation and
    // position; a zero centre needs only the position.
    return {centre == glm::vec3(0) ? transform.Position() : transform.TransformPoint(centre),
            transform.Rotation()};
}

void Collider::BuildShape() {
    shapeScale = AbsoluteScale();
    shape = CreateShape(shapeScale);
    // Leads from the Bullet shape back to its collider.
    shape->setUserPointer(this);
}

} // namespace floorbound
