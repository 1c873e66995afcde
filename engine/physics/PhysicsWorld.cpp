/*
 * Keeps a Bullet world in step with the scene's bodies and colliders. A step files changed
 * colliders again, rebuilds changed bodies, copies transforms in, simulates, copies the results
 * back and collects contacts, which are reported by a separate dispatch. A solid collider below a
 * body becomes a part of that body, while triggers and colliders without a body get collision
 * objects of their own. Changes to a body's parts are queued and carried out together before the
 * next step or query, so queries must begin with PrepareQuery.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/EngineLog.h"
#include "engine/physics/PhysicsAccess.h"
#include "engine/physics/PhysicsSimulation.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace floorbound {

namespace {

// Number of ancestors: 0 for a root object, 2 for a grandchild of one.
int HierarchyDepth(const Component& component) {
    int depth = 0;
    for (const Transform* parent = component.GetTransform().Parent(); parent; parent = parent->Parent()) {
        ++depth;
    }
    return depth;
}

// The layer must be in 0..31. Shifting an unsigned 1 keeps layer 31 well defined, where the result
// is the sign bit; layer 8 gives 256.
int LayerBit(int layer) {
    return static_cast<int>(std::uint32_t{1} << layer);
}

} // namespace

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings)
    : simulation(std::make_unique<Simulation>()), layers(settings.layers), gravity(settings.gravity) {
    InstallBulletHooks();
    // Pairs are searched once a step over the whole tree rather than for each moved object: cheaper with
    // hundreds of fast projectiles.
    simulation->broadphase.m_deferedcollide = true;
    btDiscreteDynamicsWorld& dynamics = simulation->dynamics;
    dynamics.setGravity(ToBullet(gravity));
    // Must be in place before anything is added, since pairs are filtered as they are found.
    dynamics.getPairCache()->setOverlapFilterCallback(&simulation->filter);
    // Static colliders are asleep and have their bounds updated only when they move.
    dynamics.setForceUpdateAllAabbs(false);
    btContactSolverInfo& solver = dynamics.getSolverInfo();
    // A negative threshold counts as 0.
    solver.m_restitutionVelocityThreshold = std::max(settings.bounceThreshold, 0.0f);
    // Overlaps are pushed apart outside the velocities, so a bounce gives back what it took and no more.
    solver.m_splitImpulse = true;
    solver.m_splitImpulsePenetrationThreshold = 0;
}

// Takes the remaining objects out of Bullet and clears the links back to this world, so that
// bodies and colliders that outlive it do not point to it. The standalone list is walked directly
// instead of through RemoveStandalone, which would erase from the list during the loop.
PhysicsWorld::~PhysicsWorld() {
    btDiscreteDynamicsWorld& dynamics = simulation->dynamics;
    for (Collider* collider : standaloneColliders) {
        dynamics.removeCollisionObject(collider->standaloneObject.get());
        collider->standaloneObject.reset();
        collider->world = nullptr;
        collider->body = nullptr;
    }
    for (Rigidbody* body : bodies) {
        if (body->inSimulation) {
            dynamics.removeRigidBody(body->rigidBody.get());
            body->inSimulation = false;
        }
        for (Collider* collider : body->colliders) {
            collider->world = nullptr;
            collider->body = nullptr;
            collider->childIndex = -1;
        }
        body->colliders.clear();
        body->world = nullptr;
    }
}

// The scene's regular step; it does nothing while autoSimulation is off, when Simulate can be used
// to advance the world.
void PhysicsWorld::StepSimulation(float fixedDeltaTime) {
    if (autoSimulation) {
        Step(fixedDeltaTime);
    }
}

void PhysicsWorld::DispatchContacts() {
    simulation->contacts.Dispatch();
}

// Steps and reports contacts in one call, whatever autoSimulation says. It is refused during a
// step or a report, because a nested step would change the contacts being reported.
void PhysicsWorld::Simulate(float seconds) {
    if (stepping || simulation->contacts.Dispatching()) {
        EngineLog::Write(LogLevel::warning, "physics: Simulate is refused inside a contact report");
        return;
    }
    Step(seconds);
    simulation->contacts.Dispatch();
}

void PhysicsWorld::SetGravity(const glm::vec3& value) {
    gravity = value;
    simulation->dynamics.setGravity(ToBullet(value));
    // Bullet's own setGravity passes over sleeping bodies, so each body is told separately.
    for (Rigidbody* body : bodies) {
        body->ApplyGravity();
    }
}

// Zero, negative, NaN and infinite times are ignored, as is a call during a contact report. The
// order matters: filing colliders again can queue bodies, so it comes before the rebuilds, and
// both come before the transforms are copied in. Contacts are only collected here; Dispatch
// reports them.
void PhysicsWorld::Step(float seconds) {
    if (!(seconds > 0) || !std::isfinite(seconds) || simulation->contacts.Dispatching()) {
        return;
    }
    stepping = true;
    ApplyStructuralChanges();
    FlushChangedBodies();
    SyncFromTransforms(seconds);
    // One step of exactly `seconds`: the scene's fixed step is the only clock.
    simulation->dynamics.stepSimulation(seconds, 0);
    boundsStale = true;
    WriteToTransforms();
    simulation->contacts.Collect(simulation->dispatcher);
    stepping = false;
}

// Finds colliders whose layer or scale differs from what their shape was built with. They are
// gathered first and filed again afterwards, because RefileCollider changes the very lists these
// loops walk.
void PhysicsWorld::ApplyStructuralChanges() {
    std::vector<Collider*> changed;
    auto check = [&](Collider* collider) {
        if (collider->Object().Layer() != collider->shapeLayer ||
            collider->AbsoluteScale() != collider->shapeScale) {
            changed.push_back(collider);
        }
    };
    for (Collider* collider : standaloneColliders) {
        check(collider);
    }
    for (Rigidbody* body : bodies) {
        for (Collider* collider : body->colliders) {
            // A trigger on a body is in both lists and was checked in the first loop; checking it
            // again would file it twice.
            if (!collider->standaloneObject) {
                check(collider);
            }
        }
    }
    for (Collider* collider : changed) {
        RefileCollider(*collider);
    }
}

void PhysicsWorld::FlushChangedBodies() {
    std::vector<Rigidbody*> changed;
    // The queue is emptied before the loop, so a rebuild that queues a body adds to a fresh list
    // and not to the one being walked.
    changed.swap(changedBodies);
    for (Rigidbody* body : changed) {
        // A body that has left this world since it was queued is skipped.
        if (body->world == this) {
            body->Rebuild();
        }
    }
    // The list's storage goes back for the next changes, unless a rebuild queued some already.
    if (changedBodies.empty()) {
        changed.clear();
        changedBodies.swap(changed);
    }
}

void PhysicsWorld::SyncFromTransforms(float seconds) {
    for (Rigidbody* body : bodies) {
        body->SyncFromTransform(seconds);
    }
    for (Collider* collider : standaloneColliders) {
        // Most of them are walls and floors that never move.
        const std::uint64_t version = collider->GetTransform().WorldVersion();
        if (version == collider->syncedVersion) {
            continue;
        }
        // Stored even if the pose turns out equal, so that the next step stops at the cheap
        // version check. The pose is compared as well because a version can change without moving
        // the collider, for example when it is moved and put back.
        collider->syncedVersion = version;
        const Collider::Pose pose = collider->ShapePose();
        if (pose == collider->syncedPose) {
            continue;
        }
        collider->syncedPose = pose;
        collider->standaloneObject->setWorldTransform(ToBullet(pose.position, pose.rotation));
        if (!collider->body) {
            // Static objects sleep, so Bullet does not refresh their bounds by itself.
            simulation->dynamics.updateSingleAabb(collider->standaloneObject.get());
        }
    }
}

void PhysicsWorld::WriteToTransforms() {
    // The order is kept from step to step. AddBody marks it stale, while RemoveBody just erases
    // its entry, which leaves the rest sorted.
    if (writeOrderStale) {
        writeOrder = bodies;
        // A body below another body is written after it, or the parent's move would carry it off.
        std::stable_sort(writeOrder.begin(), writeOrder.end(),
                         [](const Rigidbody* first, const Rigidbody* second) {
                             return HierarchyDepth(*first) < HierarchyDepth(*second);
                         });
        writeOrderStale = false;
    }
    for (Rigidbody* body : writeOrder) {
        body->WriteToTransform();
    }
}

// Called at the start of a query. Bodies are rebuilt before the bounds are refreshed, so the new
// shapes are included. Transforms are not copied in here; that is part of Step.
void PhysicsWorld::PrepareQuery() {
    if (!changedBodies.empty()) {
        FlushChangedBodies();
    }
    if (boundsStale) {
        // The step moved bodies after it last computed their bounds.
        simulation->dynamics.updateAabbs();
        boundsStale = false;
    }
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    if (body.world) {
        return;
    }
    // Set before the search below, because FindBody passes over bodies that are not in this world.
    body.world = this;
    bodies.push_back(&body);
    writeOrderStale = true;
    body.dampingStep = 0;
    // Colliders below that have no nearer body become parts of this one.
    std::vector<Collider*>& below = collidersBelow;
    below.clear();
    body.Object().GetComponentsInChildren<Collider>(below);
    for (Collider* collider : below) {
        // Colliders that were static or belonged to a body further up move to this one. Those with
        // a nearer body are left alone, since FindBody returns that body for them.
        if (collider->world == this && collider->body != &body && FindBody(*collider) == &body) {
            RefileCollider(*collider);
        }
    }
    body.Rebuild();
    // Filing the colliders queued this body, but the rebuild above has already dealt with it.
    std::erase(changedBodies, &body);
}

// Empties the body and files its colliders anew. A collider that is still active becomes static or
// joins the next body up; the others leave the world.
void PhysicsWorld::RemoveBody(Rigidbody& body) {
    if (body.world != this) {
        return;
    }
    if (body.inSimulation) {
        simulation->dynamics.removeRigidBody(body.rigidBody.get());
        body.inSimulation = false;
    }
    while (body.compound->getNumChildShapes() > 0) {
        body.compound->removeChildShapeByIndex(body.compound->getNumChildShapes() - 1);
    }
    // The body may have been using a single collider's shape directly; pointing it back at its own
    // compound keeps it from holding a shape that can be freed.
    body.rigidBody->setCollisionShape(body.compound.get());
    std::erase(bodies, &body);
    std::erase(changedBodies, &body);
    std::erase(writeOrder, &body);
    // Cleared before the loop so that FindBody, called from Attach, no longer finds this body.
    body.world = nullptr;
    std::vector<Collider*> attached;
    attached.swap(body.colliders);
    for (Collider* collider : attached) {
        if (collider->standaloneObject) {
            RemoveStandalone(*collider);
        }
        collider->body = nullptr;
        collider->childIndex = -1;
        const bool staying = collider->IsActiveAndEnabled() && !collider->IsDestroying() &&
                             collider->Object().ActiveInHierarchy();
        if (staying) {
            // The collider stays in the world: static, or part of a body further up.
            Attach(*collider);
        } else {
            simulation->contacts.Forget(*collider);
            collider->world = nullptr;
        }
    }
}

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider.world) {
        return;
    }
    collider.world = this;
    Attach(collider);
}

// Unlike RefileCollider, this also makes the contact records forget the collider, as it is leaving
// for good and not just changing place.
void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (collider.world != this) {
        return;
    }
    Detach(collider);
    simulation->contacts.Forget(collider);
    collider.world = nullptr;
}

// Builds the shape again and looks up the body anew while the collider stays in the world. Used
// when the layer, scale or owning body may have changed.
void PhysicsWorld::RefileCollider(Collider& collider) {
    if (collider.world != this) {
        return;
    }
    Detach(collider);
    Attach(collider);
}

// A body is queued once however many of its colliders change, so ten new parts cost one rebuild.
void PhysicsWorld::MarkBodyChanged(Rigidbody& body) {
    if (std::find(changedBodies.begin(), changedBodies.end(), &body) == changedBodies.end()) {
        changedBodies.push_back(&body);
    }
}

// The shape and the owning body must be set before AddStandalone, which reads both. A solid part
// of a body is only queued here; it enters the simulation when the body is rebuilt.
void PhysicsWorld::Attach(Collider& collider) {
    collider.shapeLayer = collider.Object().Layer();
    collider.BuildShape();
    Rigidbody* body = FindBody(collider);
    collider.body = body;
    if (body) {
        auto& parts = body->colliders;
        // Parts are kept sorted by serial, so their order does not depend on when they were
        // attached: adding serial 5 to 3 and 7 gives 3, 5, 7.
        parts.insert(std::upper_bound(parts.begin(), parts.end(), &collider,
                                      [](const Collider* first, const Collider* second) {
                                          return first->serial < second->serial;
                                      }),
                     &collider);
    }
    // A trigger on a body is listed among its colliders and also has its own object, so it can
    // report touches without becoming a solid part.
    if (!body || collider.IsTrigger()) {
        AddStandalone(collider);
    } else {
        MarkBodyChanged(*body);
    }
}

// Undoes Attach but leaves the collider's world set, so the caller decides whether it is attached
// again or removed. A childIndex of 0 or more means the shape is currently used by the body.
void PhysicsWorld::Detach(Collider& collider) {
    if (collider.standaloneObject) {
        RemoveStandalone(collider);
    }
    if (Rigidbody* body = collider.body) {
        std::erase(body->colliders, &collider);
        if (collider.childIndex >= 0) {
            // Out of the body at once, as the shape may be freed before the body is rebuilt.
            if (body->rigidBody->getCollisionShape() == collider.shape.get()) {
                body->rigidBody->setCollisionShape(body->compound.get());
            } else {
                body->compound->removeChildShape(collider.shape.get());
            }
            MarkBodyChanged(*body);
        }
        collider.body = nullptr;
        collider.childIndex = -1;
    }
}

void PhysicsWorld::AddStandalone(Collider& collider) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(collider.shape.get());
    PhysicsAccess::Tag(*object, collider);
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    // A trigger on a body is moved along with it; everything else without a body stands still.
    flags |= collider.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (collider.IsTrigger()) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    object->setCollisionFlags(flags);
    // Pose and version are recorded now, so SyncFromTransforms leaves the object alone until its
    // transform changes.
    collider.syncedPose = collider.ShapePose();
    collider.syncedVersion = collider.GetTransform().WorldVersion();
    const btTransform pose = ToBullet(collider.syncedPose.position, collider.syncedPose.rotation);
    object->setWorldTransform(pose);
    object->setInterpolationWorldTransform(pose);
    simulation->dynamics.addCollisionObject(object.get(), LayerBit(collider.shapeLayer),
                                            layers.CollisionMask(collider.shapeLayer));
    // Static objects start asleep and are skipped by Bullet's regular updates. A trigger carried
    // by a body must never fall asleep, or its bounds would stop following it.
    object->forceActivationState(collider.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    collider.standaloneObject = std::move(object);
    standaloneColliders.push_back(&collider);
}

void PhysicsWorld::RemoveStandalone(Collider& collider) {
    // Bullet holds a plain pointer to the object, so it has to be removed there before it is
    // freed.
    simulation->dynamics.removeCollisionObject(collider.standaloneObject.get());
    collider.standaloneObject.reset();
    std::erase(standaloneColliders, &collider);
}

// Starts at the collider's own object and climbs, so the nearest body wins: with bodies on both
// parent and grandparent, the parent's is returned. Bodies outside this world are passed over, and
// null means the collider is static.
Rigidbody* PhysicsWorld::FindBody(const Collider& collider) const {
    for (const Transform* transform = &collider.GetTransform(); transform; transform = transform->Parent()) {
        for (const auto& component : transform->Object().Components()) {
            auto* body = dynamic_cast<Rigidbody*>(component.get());
            if (body && body->world == this) {
                return body;
            }
        }
    }
    return nullptr;
}

} // namespace floorbound
