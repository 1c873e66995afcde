#pragma once

// What the physics layer's own sources (hooks, contact tracking, queries) read of colliders and bodies
// behind their public interface. Not for use outside engine/physics.

#include "engine/physics/BulletConversions.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace floorbound {

struct PhysicsAccess {
    // Stored in each collision object's user index: what its user pointer points at.
    enum ObjectKind : int { bodyObject = 1, colliderObject = 2 };

    static void Tag(btCollisionObject& object, Rigidbody& body) {
        object.setUserPointer(&body);
        object.setUserIndex(bodyObject);
    }
    static void Tag(btCollisionObject& object, Collider& collider) {
        object.setUserPointer(&collider);
        object.setUserIndex(colliderObject);
    }

    // The collider behind a collision object; `childIndex` picks the part of a body's compound.
    static Collider* ColliderOf(const btCollisionObject* object, int childIndex) {
        if (!object) {
            return nullptr;
        }
        if (object->getUserIndex() == colliderObject) {
            return static_cast<Collider*>(object->getUserPointer());
        }
        if (object->getUserIndex() != bodyObject) {
            return nullptr;
        }
        const btCollisionShape* shape = object->getCollisionShape();
        if (!shape->isCompound()) {
            return ColliderOfShape(shape);
        }
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) {
            return nullptr;
        }
        return static_cast<Collider*>(compound->getChildShape(childIndex)->getUserPointer());
    }
    // The body a collision object belongs to: the body itself, or a trigger's body; null when static.
    static Rigidbody* BodyOf(const btCollisionObject* object) {
        if (object->getUserIndex() == bodyObject) {
            return static_cast<Rigidbody*>(object->getUserPointer());
        }
        if (object->getUserIndex() == colliderObject) {
            return static_cast<Collider*>(object->getUserPointer())->body;
        }
        return nullptr;
    }
    static Collider* ColliderOfShape(const btCollisionShape* shape) {
        return shape ? static_cast<Collider*>(shape->getUserPointer()) : nullptr;
    }
    static bool IsStandaloneTrigger(const btCollisionObject* object) {
        return object->getUserIndex() == colliderObject &&
               static_cast<Collider*>(object->getUserPointer())->isTrigger;
    }
    static bool IsDynamic(const Rigidbody* body) { return body && !body->isKinematic; }

    static int Layer(const Collider& collider) { return collider.shapeLayer; }
    static std::uint64_t Serial(const Collider& collider) { return collider.serial; }
    static PhysicsWorld* World(const Collider& collider) { return collider.world; }
    static Rigidbody* Body(const Collider& collider) { return collider.body; }
    // Where the simulation has the collider's shape, which is where its bounds in the broadphase are.
    static Collider::Pose SimulatedPose(const Collider& collider) {
        btTransform transform;
        if (collider.standaloneObject) {
            transform = collider.standaloneObject->getWorldTransform();
        } else if (collider.body && collider.childIndex >= 0) {
            const btRigidBody& rigidBody = *collider.body->rigidBody;
            transform = rigidBody.getWorldTransform();
            if (rigidBody.getCollisionShape()->isCompound()) {
                transform = transform * collider.body->compound->getChildTransform(collider.childIndex);
            }
        } else {
            return collider.ShapePose();
        }
        return {FromBullet(transform.getOrigin()), glm::normalize(FromBullet(transform.getRotation()))};
    }
    static glm::vec3 ClosestPoint(const Collider& collider, const glm::vec3& point) {
        return collider.ClosestPointAt(SimulatedPose(collider), point);
    }
    static std::optional<Collider::ShapeHit> Raycast(const Collider& collider, const glm::vec3& origin,
                                                     const glm::vec3& direction) {
        return collider.RaycastAt(SimulatedPose(collider), origin, direction);
    }
    static glm::vec3 VelocityBeforeStep(const Collider& collider) {
        return collider.body ? collider.body->velocityBeforeStep : glm::vec3(0);
    }
};

} // namespace floorbound
