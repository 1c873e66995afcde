/*
 * Drives a Bullet rigid body from a scene component and carries poses between the two. Setters
 * keep their value and pass it on to Bullet, but damping waits until the step length is known, and
 * requested moves and angular accelerations wait for SyncFromTransform. Rebuild assembles the
 * shape from the solid colliders and derives centre of mass and inertia from it. Around a step,
 * SyncFromTransform runs before it and WriteToTransform after it, with syncedPose as their shared
 * record of the last agreed object pose. Bullet's pose is that of the centre of mass, so both
 * convert through centreOfMassPosition and centreOfMassRotation.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/EngineLog.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsAccess.h"
#include "engine/physics/PhysicsSimulation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace floorbound {

namespace {

// Bullet reads a mass of 0 as static, so a dynamic body's mass is held above it.
constexpr float minimumMass = 1e-7f;

// Multiplied into velocities per axis: freezing only Y gives (1, 0, 1), which turns (3, -5, 2)
// into (3, 0, 2).
btVector3 AxisFactor(bool frozenX, bool frozenY, bool frozenZ) {
    return btVector3(frozenX ? 0 : 1, frozenY ? 0 : 1, frozenZ ? 0 : 1);
}

// Bullet scales velocity by (1 - damping)^step each step; this damping divides it by (1 + drag × step).
float BulletDamping(float drag, float step) {
    // Written as negated comparisons so that NaN also ends here; a step of 0 would divide by zero
    // below.
    if (!(drag > 0) || !(step > 0)) {
        return 0;
    }
    // With drag 1 and step 0.5, pow(1.5, -2) is 0.444 and the damping 0.556; Bullet then keeps
    // 0.444^0.5 = 0.667 of the velocity, which is 1 / 1.5.
    return std::clamp(1 - std::pow(1 + drag * step, -1 / step), 0.0f, 1.0f);
}

bool IsFinite(const glm::vec3& value) {
    return std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z);
}

// A value that is not a finite number would spread through the simulation and into the broadphase; it is
// refused (callers such as a failed trajectory can produce one).
bool Refused(const Component& body, const char* operation, bool finite) {
    // The result is true when the caller must return without using the value.
    if (!finite) {
        EngineLog::Write(LogLevel::error, std::string("physics: ") + operation + " of " +
                                              body.Object().Path() +
                                              " refused a value that is not a finite number");
    }
    return !finite;
}

// Puts a body somewhere without giving it the velocity of getting there.
void Teleport(btRigidBody& body, const btTransform& centreOfMass) {
    body.setCenterOfMassTransform(centreOfMass);
    // Bullet takes a kinematic body's velocity from the difference between this transform and the
    // current one, so the two must be equal for a jump.
    body.setInterpolationWorldTransform(centreOfMass);
}

} // namespace

// The Bullet body exists from construction, so setters work before any world is joined. The empty
// compound and the inertia of 1 hold until Rebuild. There is no motion state: poses are copied
// explicitly around each step.
Rigidbody::Rigidbody() : compound(std::make_unique<btCompoundShape>()) {
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), btVector3(1, 1, 1));
    rigidBody = std::make_unique<btRigidBody>(info);
    PhysicsAccess::Tag(*rigidBody, *this);
    // Bullet's contact-added callback runs only for pairs in which an object carries this flag.
    rigidBody->setCollisionFlags(rigidBody->getCollisionFlags() |
                                 btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    rigidBody->forceActivationState(DISABLE_DEACTIVATION);
    // Game bodies do without the gyroscopic term: it costs time and mostly shows on spinning thin shapes.
    rigidBody->setFlags(rigidBody->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
}

Rigidbody::~Rigidbody() {
    // The world keeps plain pointers to its bodies, so this one has to leave before its members
    // are destroyed.
    if (world) {
        world->RemoveBody(*this);
    }
}

// Without a PhysicsWorld in the scene the body stays unsimulated, and nothing here tries again
// before the next enable.
void Rigidbody::OnEnable() {
    if (PhysicsWorld* found = GetScene().GetSystem<PhysicsWorld>()) {
        found->AddBody(*this);
    }
}

void Rigidbody::OnDisable() {
    if (world) {
        world->RemoveBody(*this);
    }
}

void Rigidbody::SetMass(float value) {
    if (Refused(*this, "SetMass", std::isfinite(value))) {
        return;
    }
    // Zero and negative masses become the minimum. A kinematic body only stores the mass; it takes
    // effect once the body turns dynamic.
    mass = std::max(value, minimumMass);
    ApplyMassProperties();
}

void Rigidbody::SetDrag(float value) {
    if (Refused(*this, "SetDrag", std::isfinite(value))) {
        return;
    }
    drag = std::max(value, 0.0f);
    // The Bullet damping depends on the step length, so it can't be computed here. Resetting
    // dampingStep makes the next ApplyDamping recompute it.
    dampingStep = 0;
}

void Rigidbody::SetAngularDrag(float value) {
    if (Refused(*this, "SetAngularDrag", std::isfinite(value))) {
        return;
    }
    angularDrag = std::max(value, 0.0f);
    dampingStep = 0;
}

void Rigidbody::SetUseGravity(bool value) {
    useGravity = value;
    ApplyGravity();
    // Bullet does not integrate a sleeping body, so without this it would stay in place after
    // gravity is switched on.
    Wake();
}

void Rigidbody::SetKinematic(bool value) {
    if (isKinematic == value) {
        return;
    }
    isKinematic = value;
    // Velocity, forces and queued angular acceleration are dropped in both directions, so motion
    // from one mode does not carry over into the other.
    rigidBody->setLinearVelocity(btVector3(0, 0, 0));
    rigidBody->setAngularVelocity(btVector3(0, 0, 0));
    rigidBody->clearForces();
    pendingAngularAcceleration = glm::vec3(0);
    ApplyMassProperties();
    if (world) {
        // Which pairs the body can form depends on it being dynamic.
        world->MarkBodyChanged(*this);
    }
}

void Rigidbody::SetMaxAngularVelocity(float value) {
    // Only NaN is refused. Infinity is accepted and means no limit, since no speed compares
    // greater than it.
    if (Refused(*this, "SetMaxAngularVelocity", !std::isnan(value))) {
        return;
    }
    maxAngularVelocity = std::max(value, 0.0f);
    ClampAngularVelocity();
}

void Rigidbody::SetConstraints(const RigidbodyConstraints& value) {
    constraints = value;
    ApplyAxisLocks();
    Wake();
}

void Rigidbody::SetCanSleep(bool value) {
    canSleep = value;
    ApplySleeping();
}

bool Rigidbody::IsSleeping() const {
    return inSimulation && rigidBody->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::ApplySleeping() {
    // Kinematic bodies stay active because Bullet skips sleeping ones when it derives velocities
    // from their moves.
    if (!canSleep || isKinematic) {
        rigidBody->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // The forced setter is needed: Bullet's plain setActivationState does not leave
        // DISABLE_DEACTIVATION. Clearing the time below restarts the count of how long the body
        // has been at rest.
        rigidBody->forceActivationState(ACTIVE_TAG);
        rigidBody->setDeactivationTime(0);
    }
}

void Rigidbody::Wake() {
    // A body that may not sleep is already active. Any other has its rest time restarted, even
    // when it is awake.
    if (rigidBody->getActivationState() != DISABLE_DEACTIVATION) {
        ApplySleeping();
    }
}

glm::vec3 Rigidbody::Velocity() const {
    return FromBullet(rigidBody->getLinearVelocity());
}

void Rigidbody::SetVelocity(const glm::vec3& value) {
    if (Refused(*this, "SetVelocity", IsFinite(value))) {
        return;
    }
    // Bullet's setter stores the velocity as given, so frozen axes have to be removed here.
    rigidBody->setLinearVelocity(ToBullet(value) * rigidBody->getLinearFactor());
    Wake();
}

glm::vec3 Rigidbody::AngularVelocity() const {
    return FromBullet(rigidBody->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(const glm::vec3& value) {
    if (Refused(*this, "SetAngularVelocity", IsFinite(value))) {
        return;
    }
    rigidBody->setAngularVelocity(ToBullet(value) * rigidBody->getAngularFactor());
    ClampAngularVelocity();
    Wake();
}

glm::vec3 Rigidbody::WorldCentreOfMass() const {
    // This is the simulated position: a transform moved since the last step shows up only after
    // the next SyncFromTransform or Rebuild.
    return FromBullet(rigidBody->getCenterOfMassPosition());
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    // Refused comes last so that a call that would be ignored anyway logs no error.
    if (isKinematic || !world || Refused(*this, "AddForce", IsFinite(force))) {
        return;
    }
    Wake();
    const btVector3 value = ToBullet(force);
    // For mass 2, a value of 10 and a step of 0.02 s, the velocity changes by 0.1 as force, 0.2 as
    // acceleration, 5 as impulse and 10 as velocityChange, before damping.
    switch (mode) {
    case ForceMode::force:
        rigidBody->applyCentralForce(value);
        break;
    case ForceMode::acceleration:
        // Multiplying by the mass cancels Bullet's division by it.
        rigidBody->applyCentralForce(value * std::max(mass, minimumMass));
        break;
    case ForceMode::impulse:
        rigidBody->applyCentralImpulse(value);
        break;
    case ForceMode::velocityChange:
        rigidBody->setLinearVelocity(rigidBody->getLinearVelocity() + value * rigidBody->getLinearFactor());
        break;
    }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (isKinematic || !world || Refused(*this, "AddTorque", IsFinite(torque))) {
        return;
    }
    Wake();
    const btVector3 value = ToBullet(torque);
    switch (mode) {
    case ForceMode::force:
        rigidBody->applyTorque(value);
        break;
    case ForceMode::acceleration:
        // Applied as a change of angular velocity over the next step, whatever the inertia.
        pendingAngularAcceleration += torque;
        break;
    case ForceMode::impulse:
        rigidBody->applyTorqueImpulse(value);
        // Impulses change the velocity at once, so the limit applies at once; the effect of a
        // plain torque is clamped after the step, in WriteToTransform.
        ClampAngularVelocity();
        break;
    case ForceMode::velocityChange:
        rigidBody->setAngularVelocity(rigidBody->getAngularVelocity() +
                                      value * rigidBody->getAngularFactor());
        ClampAngularVelocity();
        break;
    }
}

void Rigidbody::AddExplosionForce(float explosionForce, const glm::vec3& position, float radius,
                                  float upwardsModifier, ForceMode mode) {
    const bool finite = IsFinite(position) && std::isfinite(explosionForce) && std::isfinite(radius) &&
                        std::isfinite(upwardsModifier);
    if (isKinematic || !world || Refused(*this, "AddExplosionForce", finite)) {
        return;
    }
    const glm::vec3 centre = WorldCentreOfMass();
    const float distance = glm::length(centre - position);
    // A radius of 0 or less means unlimited reach and no falloff. Distance is measured to the
    // centre of mass, not to the nearest surface.
    if (radius > 0 && distance > radius) {
        return;
    }
    // The falloff is linear: force 100 with radius 10 at distance 4 gives 60, and 0 at the edge.
    const float strength = radius > 0 ? explosionForce * (1 - distance / radius) : explosionForce;
    // Lowering the apparent source tilts the push upwards without changing its strength. With the
    // source at the origin, the body at (3, 0, 0) and a modifier of 4, away is (3, 4, 0) and the
    // direction (0.6, 0.8, 0).
    const glm::vec3 away = centre - (position - glm::vec3(0, upwardsModifier, 0));
    const float awayLength = glm::length(away);
    // A body at the very centre is thrown straight up.
    const glm::vec3 direction = awayLength > 1e-6f ? away / awayLength : glm::vec3(0, 1, 0);
    AddForce(direction * strength, mode);
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    if (Refused(*this, "MovePosition", IsFinite(position))) {
        return;
    }
    // Held until the next SyncFromTransform; a second call before then replaces the first.
    movePosition = position;
    Wake();
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    // A quaternion of length 0 has no direction to normalize, so it is refused too.
    const bool finite = IsFinite(glm::vec3(rotation.x, rotation.y, rotation.z)) &&
                        std::isfinite(rotation.w) && glm::length(rotation) > 0;
    if (Refused(*this, "MoveRotation", finite)) {
        return;
    }
    moveRotation = glm::normalize(rotation);
    Wake();
}

Rigidbody::Pose Rigidbody::ObjectPose() const {
    return {GetTransform().Position(), GetTransform().Rotation()};
}

// The order matters: the world inertia tensor and gravity both depend on the mass set first, as
// Bullet stores gravity as a force. Ending in ApplySleeping also wakes a body that may sleep.
void Rigidbody::ApplyMassProperties() {
    if (isKinematic) {
        rigidBody->setMassProps(0, btVector3(0, 0, 0));
        // A mass of 0 marks the body static in Bullet; a kinematic body is not.
        rigidBody->setCollisionFlags((rigidBody->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                     btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        const float bodyMass = std::max(mass, minimumMass);
        // Inertia grows in proportion to mass for a fixed shape, so a new mass needs no Rebuild: a
        // sphere of radius 1 has unit inertia 0.4, and 2 at mass 5.
        rigidBody->setMassProps(bodyMass, ToBullet(unitInertia * bodyMass));
        rigidBody->setCollisionFlags(rigidBody->getCollisionFlags() &
                                     ~btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    rigidBody->updateInertiaTensor();
    ApplyGravity();
    ApplyAxisLocks();
    ApplySleeping();
}

void Rigidbody::ApplyGravity() {
    const int flags = rigidBody->getFlags();
    if (useGravity && !isKinematic) {
        rigidBody->setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
        // Outside a world the default gravity stands in; Rebuild applies the world's own.
        rigidBody->setGravity(ToBullet(world ? world->Gravity() : PhysicsSettings().gravity));
    } else {
        // The flag keeps later changes of the Bullet world's gravity away from this body, and the
        // zero below clears what it already has.
        rigidBody->setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
        rigidBody->setGravity(btVector3(0, 0, 0));
    }
}

void Rigidbody::ApplyDamping(float step) {
    if (step == dampingStep) {
        return;
    }
    dampingStep = step;
    rigidBody->setDamping(BulletDamping(drag, step), BulletDamping(angularDrag, step));
}

void Rigidbody::ApplyAxisLocks() {
    const btVector3 linear =
        AxisFactor(constraints.freezePositionX, constraints.freezePositionY, constraints.freezePositionZ);
    const btVector3 angular =
        AxisFactor(constraints.freezeRotationX, constraints.freezeRotationY, constraints.freezeRotationZ);
    rigidBody->setLinearFactor(linear);
    rigidBody->setAngularFactor(angular);
    // The factors only filter later changes, so motion already present on a frozen axis is removed
    // here.
    rigidBody->setLinearVelocity(rigidBody->getLinearVelocity() * linear);
    rigidBody->setAngularVelocity(rigidBody->getAngularVelocity() * angular);
}

void Rigidbody::ClampAngularVelocity() {
    const btVector3 angular = rigidBody->getAngularVelocity();
    const btScalar speed = angular.length();
    if (speed > maxAngularVelocity && speed > 0) {
        // Scaling the whole vector keeps the spin axis: (6, 8, 0) with a limit of 5 becomes (3, 4,
        // 0).
        rigidBody->setAngularVelocity(angular * (maxAngularVelocity / speed));
    }
}

// Needs a world. The body leaves the simulation while its shape changes, because Bullet takes the
// filter group, mask and static state when a body is added. Velocities are kept.
void Rigidbody::Rebuild() {
    btDiscreteDynamicsWorld& dynamics = world->simulation->dynamics;
    if (inSimulation) {
        dynamics.removeRigidBody(rigidBody.get());
        inSimulation = false;
    }
    // The compound does not own its children; the shapes belong to the colliders and live on.
    while (compound->getNumChildShapes() > 0) {
        compound->removeChildShapeByIndex(compound->getNumChildShapes() - 1);
    }

    const Pose pose = ObjectPose();
    const glm::quat toObject = glm::inverse(pose.rotation);
    std::vector<Collider*> parts;
    std::uint32_t group = 0;
    std::uint32_t mask = 0;
    for (Collider* collider : colliders) {
        // Triggers keep -1, which makes SyncFromTransform pass over them.
        collider->childIndex = -1;
        if (!collider->IsTrigger()) {
            parts.push_back(collider);
            // Bullet filters whole bodies, so the body carries the union of its parts' layers:
            // parts on layers 0 and 3 give 1 + 8 = 9. Layers must lie in 0 to 31 for the shift to
            // be defined.
            group |= std::uint32_t{1} << collider->shapeLayer;
            mask |= static_cast<std::uint32_t>(world->Layers().CollisionMask(collider->shapeLayer));
        }
    }

    btTransform principal = btTransform::getIdentity();
    // A body without solid parts keeps this unit inertia and the empty compound: it moves but
    // collides with nothing.
    btVector3 inertia(1, 1, 1);
    btCollisionShape* shape = compound.get();
    if (parts.size() == 1 && &parts.front()->Object() == &Object() &&
        parts.front()->Centre() == glm::vec3(0)) {
        // The common body of one centred shape needs no compound around it.
        Collider& part = *parts.front();
        part.childIndex = 0;
        part.syncedPose = {};
        shape = part.shape.get();
        shape->calculateLocalInertia(1, inertia);
    } else if (!parts.empty()) {
        // The mass spreads over the parts by volume; the body turns about their common centre of mass.
        std::vector<btScalar> masses;
        float totalVolume = 0;
        for (Collider* collider : parts) {
            const Collider::Pose shapePose = collider->ShapePose();
            collider->syncedPose = {toObject * (shapePose.position - pose.position),
                                    glm::normalize(toObject * shapePose.rotation)};
            // Read before the child is added, when the count equals the index it will get.
            collider->childIndex = compound->getNumChildShapes();
            compound->addChildShape(ToBullet(collider->syncedPose.position, collider->syncedPose.rotation),
                                    collider->shape.get());
            masses.push_back(collider->Volume(collider->shapeScale));
            totalVolume += masses.back();
        }
        for (btScalar& part : masses) {
            // The shares sum to 1, so the inertia comes out for unit mass: volumes 3 and 1 give
            // 0.75 and 0.25. Without any volume the parts share equally.
            part = totalVolume > 0 ? part / totalVolume : 1 / static_cast<btScalar>(masses.size());
        }
        // Bullet stores inertia as a diagonal, so the body frame has to lie along the principal
        // axes.
        compound->calculatePrincipalAxisTransform(masses.data(), principal, inertia);
        const btTransform toPrincipal = principal.inverse();
        for (int index = 0; index < compound->getNumChildShapes(); ++index) {
            // Moves each part from the object's frame to the centre of mass: with the centre at
            // (1, 0, 0), unrotated, a part at (3, 0, 0) goes to (2, 0, 0). Passing false defers
            // the bounds to one recalculation after the loop.
            compound->updateChildTransform(index, toPrincipal * compound->getChildTransform(index), false);
        }
        compound->recalculateLocalAabb();
    }
    centreOfMassPosition = FromBullet(principal.getOrigin());
    centreOfMassRotation = FromBullet(principal.getRotation());
    unitInertia = FromBullet(inertia);

    rigidBody->setCollisionShape(shape);
    ApplyMassProperties();
    Teleport(*rigidBody, ToBullet(pose.position, pose.rotation) * principal);
    // Recorded so that the next SyncFromTransform does not take this pose for an outside move.
    syncedPose = pose;
    dynamics.addRigidBody(rigidBody.get(), static_cast<int>(group), static_cast<int>(mask));
    ApplySleeping();
    // Adding the body gives it the world's gravity; it may not want it.
    ApplyGravity();
    inSimulation = true;
}

// A requested move wins over a changed transform. If only position or rotation was requested, the
// other comes from the object's present pose.
void Rigidbody::SyncFromTransform(float step) {
    const btTransform toCentreOfMass = ToBullet(centreOfMassPosition, centreOfMassRotation);
    const Pose pose = ObjectPose();
    if (movePosition || moveRotation) {
        const Pose target{movePosition.value_or(pose.position), moveRotation.value_or(pose.rotation)};
        movePosition.reset();
        moveRotation.reset();
        const btTransform targetTransform = ToBullet(target.position, target.rotation) * toCentreOfMass;
        if (isKinematic) {
            // Only the pose changes: Bullet takes the body's velocity for the step from the move.
            velocityBeforeStep = (target.position - syncedPose.position) / step;
            // Teleport would also overwrite the interpolation transform and so erase the move's
            // velocity; a move of 0.1 in 0.02 s must count as 5 units per second.
            rigidBody->setWorldTransform(targetTransform);
        } else {
            velocityBeforeStep = Velocity();
            Teleport(*rigidBody, targetTransform);
        }
        // Lets WriteToTransform through for this step, even for a kinematic or sleeping body.
        moveWritesBack = true;
        Wake();
    } else {
        if (pose != syncedPose) {
            // Moved by other code: the body jumps there.
            Teleport(*rigidBody, ToBullet(pose.position, pose.rotation) * toCentreOfMass);
            syncedPose = pose;
            Wake();
        }
        velocityBeforeStep = isKinematic ? glm::vec3(0) : Velocity();
    }

    if (!isKinematic && pendingAngularAcceleration != glm::vec3(0)) {
        // Acceleration times step, with no inertia involved: 10 over 0.02 s adds 0.2 to the
        // angular velocity.
        rigidBody->setAngularVelocity(rigidBody->getAngularVelocity() +
                                      ToBullet(pendingAngularAcceleration * step) *
                                          rigidBody->getAngularFactor());
        pendingAngularAcceleration = glm::vec3(0);
        ClampAngularVelocity();
    }
    ApplyDamping(step);

    // Parts on other objects move with those objects (an animated limb); parts on the body's own object
    // only change through their fields or scale, which rebuild the body.
    const glm::quat toObject = glm::inverse(pose.rotation);
    const btTransform toPrincipal = toCentreOfMass.inverse();
    for (Collider* collider : colliders) {
        // This also protects the single-shape case, where childIndex is 0 but the compound is
        // empty: that part is on the body's own object.
        if (collider->childIndex < 0 || &collider->Object() == &Object()) {
            continue;
        }
        const Collider::Pose shapePose = collider->ShapePose();
        const Collider::Pose local{toObject * (shapePose.position - pose.position),
                                   glm::normalize(toObject * shapePose.rotation)};
        // Each child update recalculates the compound's bounds, so unmoved parts are skipped.
        // Centre of mass and inertia stay as Rebuild left them, even when a limb moves.
        if (local != collider->syncedPose) {
            collider->syncedPose = local;
            compound->updateChildTransform(collider->childIndex,
                                           toPrincipal * ToBullet(local.position, local.rotation), true);
        }
    }
}

void Rigidbody::WriteToTransform() {
    if (isKinematic && !moveWritesBack) {
        return;
    }
    // The step that put a body to sleep still moved it; after that write it stays where it is.
    if (sleepingPoseWritten && !moveWritesBack && IsSleeping()) {
        return;
    }
    moveWritesBack = false;
    // Stored after the check above, so the first step asleep is still written and later ones are
    // skipped until the body wakes.
    sleepingPoseWritten = IsSleeping();
    const btTransform objectTransform = rigidBody->getCenterOfMassTransform() *
                                        ToBullet(centreOfMassPosition, centreOfMassRotation).inverse();
    // This sets a world pose, so a parent body has to be written first; moving it afterwards would
    // carry this object along.
    GetTransform().SetPositionAndRotation(FromBullet(objectTransform.getOrigin()),
                                          glm::normalize(FromBullet(objectTransform.getRotation())));
    // Read back rather than kept, so that a parent's rounding never looks like a move by other code.
    syncedPose = ObjectPose();
    if (!isKinematic) {
        // Forces and contacts in the step may have pushed the spin past the limit.
        ClampAngularVelocity();
    }
}

} // namespace floorbound
