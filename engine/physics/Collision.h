#pragma once

#include <glm/glm.hpp>

#include <array>
#include <span>

namespace floorbound {

class Collider;
class Rigidbody;
class SceneObject;

// One point where two colliders touch, as seen by the collider receiving the report.
struct ContactPoint {
    // On the surface of the other collider.
    glm::vec3 point{0};
    // Unit vector from the other collider towards the receiving one: the way the receiver is pushed.
    glm::vec3 normal{0};
    // Distance between the surfaces; negative while they overlap.
    float separation = 0;
};

// A solid contact, passed to OnCollisionEnter / OnCollisionStay of the components of both objects (and
// of the body's object, for a collider on a child of its body). Valid for the duration of the call only.
struct Collision {
    static constexpr int maximumContacts = 4;

    // The other collider and its body (null when it is static).
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    // The receiving side's own collider (a body may have several).
    Collider* thisCollider = nullptr;
    // The receiver's velocity minus the other's, before the step that found the contact.
    glm::vec3 relativeVelocity{0};
    // Total impulse the solver gave the receiver for this contact in the step (world units × mass / s).
    glm::vec3 impulse{0};
    std::array<ContactPoint, maximumContacts> contactPoints{};
    int contactCount = 0;

    // At least one point for every reported contact.
    std::span<const ContactPoint> Contacts() const {
        return std::span<const ContactPoint>(contactPoints.data(), static_cast<std::size_t>(contactCount));
    }
    // The other party's object: its body's object when it has a body, otherwise the collider's.
    SceneObject& Object() const;
};

} // namespace floorbound
