// The queries of PhysicsWorld: rays, sphere casts and sphere overlaps.

#include "engine/physics/PhysicsAccess.h"
#include "engine/physics/PhysicsSimulation.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace floorbound {

namespace {

// After MakeRay returns true, the direction has unit length and the length is finite and above
// zero, so distances along the ray can be divided by it.
struct Ray {
    glm::vec3 origin;
    glm::vec3 direction;
    float length;
};

bool IsFinite(const glm::vec3& value) {
    return std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z);
}

// A ray no longer than needed to leave everything in the world, so that an unlimited query keeps the
// precision of a short one. False when there is nothing to cast.
bool MakeRay(btBroadphaseInterface& broadphase, const glm::vec3& origin, const glm::vec3& direction,
             float maxDistance, Ray& ray) {
    const float directionLength = glm::length(direction);
    // The negated comparisons also turn away NaN, which fails every comparison. An infinite
    // maxDistance passes here and is cut down below.
    if (!IsFinite(origin) || !(directionLength > 1e-12f) || !std::isfinite(directionLength) ||
        !(maxDistance > 0)) {
        return false;
    }
    btVector3 worldMin;
    btVector3 worldMax;
    broadphase.getBroadphaseAabb(worldMin, worldMax);
    const glm::vec3 farthest =
        glm::max(glm::abs(FromBullet(worldMin) - origin), glm::abs(FromBullet(worldMax) - origin));
    // The farthest corner of the world's bounds, plus a margin of 1, limits the ray. With bounds
    // from -10 to 10 on each axis and the origin at 0, that corner is 17.3 away, so an unlimited
    // query gets length 18.3 while a limit of 5 stays 5.
    ray = {origin, direction / directionLength, std::min(maxDistance, glm::length(farthest) + 1)};
    return std::isfinite(ray.length);
}

// The deciding filter for one collider, by its own layer and trigger state. It takes null because
// ColliderOf can return null.
bool Accepts(const Collider* collider, std::int32_t layerMask, QueryTriggers triggers) {
    return collider && (static_cast<std::uint32_t>(layerMask) >> PhysicsAccess::Layer(*collider) & 1u) != 0 &&
           (triggers == QueryTriggers::collide || !collider->IsTrigger());
}

// A coarse filter that drops a whole broadphase entry before its colliders are visited. A body
// that passes can still have parts that Accepts refuses.
bool ProxyMayMatch(const btBroadphaseProxy* proxy, std::int32_t layerMask, QueryTriggers triggers) {
    if ((proxy->m_collisionFilterGroup & layerMask) == 0) {
        return false;
    }
    return triggers == QueryTriggers::collide ||
           !PhysicsAccess::IsStandaloneTrigger(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// Calls `visit` for each collider behind a broadphase entry: the collider itself, or a body's solid parts.
template <class Visit> void ForEachCollider(const btBroadphaseProxy* proxy, Visit&& visit) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object->getUserIndex() == PhysicsAccess::colliderObject) {
        visit(static_cast<Collider*>(object->getUserPointer()));
    } else if (object->getUserIndex() == PhysicsAccess::bodyObject) {
        // A body's triggers are skipped because they are collision objects of their own and are
        // reached through their own entries.
        for (Collider* part : static_cast<Rigidbody*>(object->getUserPointer())->AttachedColliders()) {
            if (!part->IsTrigger()) {
                visit(part);
            }
        }
    }
}

// A hit on the way to becoming a RaycastHit. The fraction is relative to the ray's length, and the
// point is filled in by sphere casts only, since ToHit works out a ray's point itself.
struct Candidate {
    float fraction;
    glm::vec3 normal;
    glm::vec3 point;
    Collider* collider;
};

bool Nearer(const Candidate& first, const Candidate& second) {
    // Comparing exactly, without a tolerance, keeps this a strict ordering, which std::sort
    // requires. Equal fractions fall back to the serial, so the result does not depend on the
    // order in which the broadphase reports objects.
    if (first.fraction != second.fraction) {
        return first.fraction < second.fraction;
    }
    return PhysicsAccess::Serial(*first.collider) < PhysicsAccess::Serial(*second.collider);
}

// The collision objects whose bounds a ray passes through.
class RayCandidates : public btBroadphaseRayCallback {
public:
    explicit RayCandidates(const Ray& ray) {
        for (int axis = 0; axis < 3; ++axis) {
            const float component = ray.direction[axis];
            // A ray parallel to an axis plane has a zero component, and Bullet's box test expects
            // a huge number there instead of a division by zero. The sign tells it which face of a
            // box the ray meets first.
            m_rayDirectionInverse[axis] = component == 0 ? BT_LARGE_FLOAT : 1 / component;
            m_signs[axis] = m_rayDirectionInverse[axis] < 0;
        }
        // The direction has unit length, so this limit is a plain distance.
        m_lambda_max = ray.length;
    }
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(proxy);
        return true;
    }
    std::vector<const btBroadphaseProxy*> found;
};

// Every collider of the mask along the ray, tested exactly against its shape where the simulation has it.
// Queries match on the layers of the mask only; the colliders' own collision layers play no part.
std::vector<Candidate> RayHits(btBroadphaseInterface& broadphase, const Ray& ray, std::int32_t layerMask,
                               QueryTriggers triggers) {
    RayCandidates candidates(ray);
    broadphase.rayTest(ToBullet(ray.origin), ToBullet(ray.origin + ray.direction * ray.length), candidates);
    std::vector<Candidate> hits;
    auto test = [&](Collider* collider) {
        if (!Accepts(collider, layerMask, triggers)) {
            return;
        }
        const auto hit = PhysicsAccess::Raycast(*collider, ray.origin, ray.direction);
        // The shape test is given no length, so hits past the ray's end are dropped here. On a ray
        // of length 5, a hit at 6 is discarded and one at 2 gets the fraction 0.4.
        if (hit && hit->distance <= ray.length) {
            hits.push_back({hit->distance / ray.length, hit->normal, glm::vec3(0), collider});
        }
    };
    for (const btBroadphaseProxy* proxy : candidates.found) {
        if (!ProxyMayMatch(proxy, layerMask, triggers)) {
            continue;
        }
        ForEachCollider(proxy, test);
    }
    return hits;
}

// Keeps the nearest acceptable hit of a Bullet sweep. Bullet asks needsCollision about an object
// first, then passes the hits it finds there to addSingleResult.
class SweepCollector : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCollector(std::int32_t layerMask, QueryTriggers triggers)
        : layerMask(layerMask), triggers(triggers) {
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = layerMask;
    }

    // Replaces Bullet's two-way test, which would also hold the object's own collision mask
    // against the query.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ProxyMayMatch(proxy, layerMask, triggers);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        // For a compound shape Bullet reports the child's index as the triangle index, and
        // ColliderOf needs it to find the part that was hit. A body with a single shape is
        // resolved without it, so -1 does no harm there.
        const int part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = PhysicsAccess::ColliderOf(result.m_hitCollisionObject, part);
        // A hit at the very start is a sphere that began inside the collider.
        if (!Accepts(collider, layerMask, triggers) || !(result.m_hitFraction > 0)) {
            // Returning the fraction unchanged refuses the hit without shortening the sweep, so
            // colliders farther along can still be found.
            return m_closestHitFraction;
        }
        // A normal in the object's frame is only rotated into the world; a direction must not pick
        // up the object's position.
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // Despite its name, Bullet gives m_hitPointLocal in world space for a sweep, so it needs
        // no transform.
        const Candidate candidate{result.m_hitFraction, glm::normalize(FromBullet(normal)),
                                  FromBullet(result.m_hitPointLocal), collider};
        if (!nearest || Nearer(candidate, *nearest)) {
            nearest = candidate;
        }
        // Bullet uses this fraction to skip whatever lies farther away, so the sweep narrows with
        // each nearer hit.
        m_closestHitFraction = nearest->fraction;
        return m_closestHitFraction;
    }

    std::optional<Candidate> nearest;

private:
    std::int32_t layerMask;
    QueryTriggers triggers;
};

// Gathers entries whose bounds overlap a box. That is only a rough match, and OverlapSphere does
// the exact test afterwards.
class BoundsCollector : public btBroadphaseAabbCallback {
public:
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(proxy);
        return true;
    }
    std::vector<const btBroadphaseProxy*> found;
};

// With length 10, a fraction of 0.4 gives distance 4. For a ray the hit point lies on the ray at
// that distance; for a sphere cast it is the distance the centre travelled, and the contact point
// lies off that path, so the candidate's own point is used. The candidate's collider must not be
// null.
RaycastHit ToHit(const Ray& ray, const Candidate& candidate, bool pointFromRay) {
    const float distance = candidate.fraction * ray.length;
    return {pointFromRay ? ray.origin + ray.direction * distance : candidate.point, candidate.normal,
            distance, candidate.collider, PhysicsAccess::Body(*candidate.collider)};
}

} // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, std::int32_t layerMask,
                                                QueryTriggers triggers) {
    PrepareQuery();
    Ray ray;
    if (!MakeRay(simulation->broadphase, origin, direction, maxDistance, ray)) {
        return std::nullopt;
    }
    const std::vector<Candidate> hits = RayHits(simulation->broadphase, ray, layerMask, triggers);
    if (hits.empty()) {
        return std::nullopt;
    }
    // The hits come in no useful order, and one pass for the smallest is enough when only the
    // nearest is wanted.
    return ToHit(ray, *std::min_element(hits.begin(), hits.end(), Nearer), true);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, std::int32_t layerMask,
                                                 QueryTriggers triggers) {
    PrepareQuery();
    Ray ray;
    std::vector<RaycastHit> hits;
    if (!MakeRay(simulation->broadphase, origin, direction, maxDistance, ray)) {
        return hits;
    }
    std::vector<Candidate> candidates = RayHits(simulation->broadphase, ray, layerMask, triggers);
    // Gives the caller the hits from nearest to farthest, with ties in serial order.
    std::sort(candidates.begin(), candidates.end(), Nearer);
    for (const Candidate& candidate : candidates) {
        hits.push_back(ToHit(ray, candidate, true));
    }
    return hits;
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(const glm::vec3& origin, float radius,
                                                   const glm::vec3& direction, float maxDistance,
                                                   std::int32_t layerMask, QueryTriggers triggers) {
    PrepareQuery();
    Ray ray;
    // Written as a negation so that a NaN radius is refused along with negative ones; zero is
    // allowed.
    if (!(radius >= 0) || !MakeRay(simulation->broadphase, origin, direction, maxDistance, ray)) {
        return std::nullopt;
    }
    // Bullet gets a sphere of at least minimumShapeExtent, so a smaller radius, zero included,
    // sweeps as that size.
    btSphereShape sphere(std::max(radius, minimumShapeExtent));
    SweepCollector collector(layerMask, triggers);
    const btTransform from(btQuaternion::getIdentity(), ToBullet(ray.origin));
    const btTransform to(btQuaternion::getIdentity(), ToBullet(ray.origin + ray.direction * ray.length));
    simulation->dynamics.convexSweepTest(&sphere, from, to, collector, 0);
    if (!collector.nearest) {
        return std::nullopt;
    }
    // Passing false keeps the contact point Bullet reported instead of the sphere's centre at the
    // hit.
    return ToHit(ray, *collector.nearest, false);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& centre, float radius,
                                                   std::int32_t layerMask, QueryTriggers triggers) {
    PrepareQuery();
    std::vector<Collider*> overlapping;
    if (!IsFinite(centre) || !(radius >= 0) || !std::isfinite(radius)) {
        return overlapping;
    }
    BoundsCollector collector;
    simulation->broadphase.aabbTest(ToBullet(centre - glm::vec3(radius)),
                                    ToBullet(centre + glm::vec3(radius)), collector);
    auto consider = [&](Collider* collider) {
        // The box searched reaches past the sphere at its corners. With radius 1, a collider whose
        // closest point is offset by (0.9, 0.9, 0) can pass the box but is 1.27 away and is left
        // out; one at exactly 1 counts.
        if (Accepts(collider, layerMask, triggers) &&
            glm::length(PhysicsAccess::ClosestPoint(*collider, centre) - centre) <= radius) {
            overlapping.push_back(collider);
        }
    };
    for (const btBroadphaseProxy* proxy : collector.found) {
        if (!ProxyMayMatch(proxy, layerMask, triggers)) {
            continue;
        }
        ForEachCollider(proxy, consider);
    }
    // Sorting by serial gives a repeatable order and puts repeated colliders next to each other,
    // which std::unique needs to remove them.
    std::sort(overlapping.begin(), overlapping.end(), [](const Collider* first, const Collider* second) {
        return PhysicsAccess::Serial(*first) < PhysicsAccess::Serial(*second);
    });
    overlapping.erase(std::unique(overlapping.begin(), overlapping.end()), overlapping.end());
    return overlapping;
}

} // namespace floorbound
