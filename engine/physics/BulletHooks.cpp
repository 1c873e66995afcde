/*
 * Steers Bullet's collision pipeline by the engine's layers, bodies and materials. LayerPairFilter
 * judges whole collision objects in the broadphase, PartsCollide then judges child shapes inside
 * compounds, and CombineMaterials sets the surface values of new contact points. The last two take
 * effect only once InstallBulletHooks has run, and both leave Bullet's result as it is when a
 * shape leads to no collider.
 */
#include "engine/physics/BulletHooks.h"

#include "engine/physics/PhysicsAccess.h"
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

namespace floorbound {

namespace {

// A body's broadphase layers are the union of its parts'; this narrows the pair down to the parts.
bool PartsCollide(const btCollisionShape* first, const btCollisionShape* second) {
    const Collider* firstCollider = PhysicsAccess::ColliderOfShape(first);
    const Collider* secondCollider = PhysicsAccess::ColliderOfShape(second);
    // Without two colliders and a world there are no layers to ask, so the pair is let through.
    if (!firstCollider || !secondCollider || !PhysicsAccess::World(*firstCollider)) {
        return true;
    }
    return PhysicsAccess::World(*firstCollider)
        ->Layers()
        .Collide(PhysicsAccess::Layer(*firstCollider), PhysicsAccess::Layer(*secondCollider));
}

// Bullet calls this only when one of the objects has the custom material callback flag. The point
// already holds Bullet's own combined values, which stay in place if a collider is missing.
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                      const btCollisionObjectWrapper* second, int, int) {
    const Collider* firstCollider = PhysicsAccess::ColliderOfShape(first->getCollisionShape());
    const Collider* secondCollider = PhysicsAccess::ColliderOfShape(second->getCollisionShape());
    if (!firstCollider || !secondCollider) {
        return true;
    }
    const PhysicsMaterial& firstMaterial = firstCollider->Material();
    const PhysicsMaterial& secondMaterial = secondCollider->Material();
    point.m_combinedFriction = CombineMaterialValues(firstMaterial.friction, firstMaterial.frictionCombine,
                                                     secondMaterial.friction, secondMaterial.frictionCombine);
    point.m_combinedRestitution =
        CombineMaterialValues(firstMaterial.bounciness, firstMaterial.bounceCombine,
                              secondMaterial.bounciness, secondMaterial.bounceCombine);
    return true;
}

struct Participant {
    const Rigidbody* body = nullptr;
    bool trigger = false;
};

Participant Describe(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return {PhysicsAccess::BodyOf(object), PhysicsAccess::IsStandaloneTrigger(object)};
}

} // namespace

bool LayerPairFilter::needBroadphaseCollision(btBroadphaseProxy* first, btBroadphaseProxy* second) const {
    // An installed filter callback replaces Bullet's default group and mask test, so that test is
    // made here, and both sides must accept each other.
    if ((first->m_collisionFilterGroup & second->m_collisionFilterMask) == 0 ||
        (second->m_collisionFilterGroup & first->m_collisionFilterMask) == 0) {
        return false;
    }
    const Participant one = Describe(first);
    const Participant other = Describe(second);
    if (!one.body && !other.body) {
        return false;
    }
    // Two null bodies were turned away above, so equality here means two objects of one body, such
    // as its solid shape and its own trigger.
    if (one.body == other.body) {
        return false;
    }
    // A kinematic body against a static wall is dropped here, but against a static trigger it is
    // kept. One body may still be null, so IsDynamic has to accept null.
    if (!one.trigger && !other.trigger && !PhysicsAccess::IsDynamic(one.body) &&
        !PhysicsAccess::IsDynamic(other.body)) {
        return false;
    }
    return true;
}

void InstallBulletHooks() {
    gContactAddedCallback = CombineMaterials;
    // Bullet has separate hooks for a compound against a single shape and for two compounds; both
    // need the same layer test.
    gCompoundChildShapePairCallback = PartsCollide;
    gCompoundCompoundChildShapePairCallback = PartsCollide;
}

} // namespace floorbound
