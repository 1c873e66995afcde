#pragma once

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class btCompoundShape;
class btRigidBody;

namespace floorbound {

class Collider;
class PhysicsWorld;
struct PhysicsAccess;

// How AddForce, AddTorque and AddExplosionForce treat their vector.
enum class ForceMode {
    force,          // mass × units / s², spread over the next step
    acceleration,   // units / s², spread over the next step whatever the mass
    impulse,        // mass × units / s, at once
    velocityChange, // units / s, at once whatever the mass
};
constexpr auto EnumEntries(ForceMode) {
    return std::array{EnumEntry<ForceMode>{ForceMode::force, "force"},
                      EnumEntry<ForceMode>{ForceMode::acceleration, "acceleration"},
                      EnumEntry<ForceMode>{ForceMode::impulse, "impulse"},
                      EnumEntry<ForceMode>{ForceMode::velocityChange, "velocityChange"}};
}

// World axes along which a body may not move or about which it may not turn.
struct RigidbodyConstraints {
    bool freezePositionX = false;
    bool freezePositionY = false;
    bool freezePositionZ = false;
    bool freezeRotationX = false;
    bool freezeRotationY = false;
    bool freezeRotationZ = false;
    bool operator==(const RigidbodyConstraints&) const = default;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("freezePositionX", freezePositionX);
        visit("freezePositionY", freezePositionY);
        visit("freezePositionZ", freezePositionZ);
        visit("freezeRotationX", freezeRotationX);
        visit("freezeRotationY", freezeRotationY);
        visit("freezeRotationZ", freezeRotationZ);
    }
};

// A simulated body made of the solid colliders on its object and on descendants that have no nearer body.
// Dynamic bodies are moved by the simulation, which writes their pose to the transform after each step;
// a transform moved by other code teleports the body before the next step. Kinematic bodies follow their
// transform (or MovePosition / MoveRotation) and push dynamic bodies without being pushed. A dynamic body
// that may sleep stops being simulated once it has come to rest for a while, until something touches it,
// moves it or changes its motion; other bodies never fall asleep. Changes take effect at once, outside the
// simulation step; values that are not finite numbers are refused, with an error in the log.
class Rigidbody : public Component {
    // Authored fields.
    float mass = 1;
    // Velocity is divided by (1 + drag × step) every step.
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    // Radians per second.
    float maxAngularVelocity = 7;
    RigidbodyConstraints constraints;
    // Things thrown off to lie about (props, debris) sleep; things the game steers had better not.
    bool canSleep = false;

public:
    Rigidbody();
    ~Rigidbody() override;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("mass", mass);
        visit("drag", drag);
        visit("angularDrag", angularDrag);
        visit("useGravity", useGravity);
        visit("isKinematic", isKinematic);
        visit("maxAngularVelocity", maxAngularVelocity);
        visit("constraints", constraints);
        visit("canSleep", canSleep);
    }

    float Mass() const { return mass; }
    // Values below 1e-7 are raised to it.
    void SetMass(float value);
    float Drag() const { return drag; }
    void SetDrag(float value);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value);
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool value);
    bool IsKinematic() const { return isKinematic; }
    // Switching either way stops the body; a kinematic body is moved only through its transform.
    void SetKinematic(bool value);
    float MaxAngularVelocity() const { return maxAngularVelocity; }
    void SetMaxAngularVelocity(float value);
    const RigidbodyConstraints& Constraints() const { return constraints; }
    void SetConstraints(const RigidbodyConstraints& value);
    bool CanSleep() const { return canSleep; }
    // Switching off wakes the body for good.
    void SetCanSleep(bool value);
    // Whether the body is asleep now (false for bodies that may not sleep).
    bool IsSleeping() const;

    // Units per second, of the centre of mass.
    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& value);
    // Radians per second about the world axes; capped at MaxAngularVelocity.
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& value);
    glm::vec3 WorldCentreOfMass() const;

    // Forces act through the centre of mass. Ignored by kinematic bodies and bodies out of the world.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::force);
    // Pushes the body away from `position` with `explosionForce` × (1 − distance / radius); nothing beyond
    // `radius` (a radius of 0 reaches everywhere at full strength). The push points away from `position`
    // lowered by `upwardsModifier`, which tilts it upwards; distance is measured to the centre of mass.
    void AddExplosionForce(float explosionForce, const glm::vec3& position, float radius,
                           float upwardsModifier = 0, ForceMode mode = ForceMode::force);
    // Kinematic: moves to the pose during the next step, pushing what is in the way. Dynamic: teleports
    // there before the next step. The transform shows the new pose after that step.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    bool InWorld() const { return world != nullptr; }
    // The colliders that make up the body and the triggers that move with it, in creation order.
    const std::vector<Collider*>& AttachedColliders() const { return colliders; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;
    friend struct PhysicsAccess;

    struct Pose {
        glm::vec3 position{0};
        glm::quat rotation{1, 0, 0, 0};
        bool operator==(const Pose&) const = default;
    };

    Pose ObjectPose() const;
    // Mass, inertia, flags, gravity and axis locks from the fields.
    void ApplyMassProperties();
    void ApplyGravity();
    void ApplyDamping(float step);
    void ApplyAxisLocks();
    // Builds the compound shape from the attached solid colliders and (re)enters the simulation.
    void Rebuild();
    // Before a step: follows the transform or a Move target; true when the body was teleported.
    void SyncFromTransform(float step);
    // After a step: writes the simulated pose to the transform.
    void WriteToTransform();
    void ClampAngularVelocity();
    // Keeps the body out of sleep, or lets it sleep (awake for now), as the fields say.
    void ApplySleeping();
    // A change of motion: a sleeping body wakes for it.
    void Wake();

    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rigidBody;
    PhysicsWorld* world = nullptr;
    bool inSimulation = false;
    std::vector<Collider*> colliders;
    // Inertia for a mass of 1, about the principal axes of the compound.
    glm::vec3 unitInertia{1};
    // Centre of mass and principal axes relative to the object's pose.
    glm::vec3 centreOfMassPosition{0};
    glm::quat centreOfMassRotation{1, 0, 0, 0};
    // The pose the transform had when the body last read or wrote it.
    Pose syncedPose;
    std::optional<glm::vec3> movePosition;
    std::optional<glm::quat> moveRotation;
    bool moveWritesBack = false;
    // The pose last written was that of a sleeping body: nothing to write until it wakes.
    bool sleepingPoseWritten = false;
    glm::vec3 pendingAngularAcceleration{0};
    glm::vec3 velocityBeforeStep{0};
    float dampingStep = 0;
};

} // namespace floorbound
