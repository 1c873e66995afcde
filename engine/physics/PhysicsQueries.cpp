// The queries of PhysicsWorld: rays, sphere casts and sphere overlaps.

#include "engine/physics/PhysicsAccess.h"
#include "engine/physics/PhysicsSimulation.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace floorbound {

namespace {

// The direction has unit length and the length is finite and above zero once MakeRay has filled it
// in, so distances along the ray are world units and dividing by the length is defined.
struct Ray {
    glm::vec3 origin;
    glm::vec3 direction;
    float length;
};

// One NaN or infinite component is enough to fail; such a value would otherwise reach the
// broadphase and the distance comparisons.
bool IsFinite(const glm::vec3& value) {
    return std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z);
}

// A ray no longer than needed to leave everything in the world, so that an unlimited query keeps the
// precision of a short one. False when there is nothing to cast.
bool MakeRay(btBroadphaseInterface& broadphase, const glm::vec3& origin, const glm::vec3& direction,
             float maxDistance, Ray& ray) {
    // The tests below are written as !(x > y) because a comparison with NaN is false, so a NaN
    // direction or distance is refused together with zero and negative ones.
    const float directionLength = glm::length(direction);
    if (!IsFinite(origin) || !(directionLength > 1e-12f) || !std::isfinite(directionLength) ||
        !(maxDistance > 0)) {
        return false;
    }
    btVector3 worldMin;
    btVector3 worldMax;
    broadphase.getBroadphaseAabb(worldMin, worldMax);
    // Per axis, the larger distance from the origin to either side of the world's bounds. With
    // bounds from -10 to 10 and the origin at 0 this is (10, 10, 10), about 17.3 long, so an
    // infinite maxDistance becomes a ray of about 18.3. The extra 1 also keeps the length above
    // zero in an empty or flat world.
    const glm::vec3 farthest =
        glm::max(glm::abs(FromBullet(worldMin) - origin), glm::abs(FromBullet(worldMax) - origin));
    ray = {origin, direction / directionLength, std::min(maxDistance, glm::length(farthest) + 1)};
    return std::isfinite(ray.length);
}

// The exact filter for a single collider, applied after ProxyMayMatch has let its broadphase entry
// through. The mask is shifted as an unsigned number so that layer 31, the sign bit, behaves like
// the others: mask 256 shifted right by 8 leaves 1, so layer 8 passes.
bool Accepts(const Collider* collider, std::int32_t layerMask, QueryTriggers triggers) {
    if (!collider || (static_cast<std::uint32_t>(layerMask) >> PhysicsAccess::Layer(*collider) & 1u) == 0) {
        return false;
    }
    switch (triggers) {
    case QueryTriggers::collide:
        return true;
    case QueryTriggers::ignore:
        return !collider->IsTrigger();
    case QueryTriggers::only:
        return collider->IsTrigger();
    }
    return false;
}

// A cheap test on a whole broadphase entry, made before its colliders are looked at. The filter
// group holds the layer bits the entry was added with. Passing is not a match yet: the collider
// found behind the entry still has to pass Accepts.
bool ProxyMayMatch(const btBroadphaseProxy* proxy, std::int32_t layerMask, QueryTriggers triggers) {
    if ((proxy->m_collisionFilterGroup & layerMask) == 0) {
        return false;
    }
    // Triggers always have a collision object of their own; a body's entry holds only solid parts.
    const bool trigger =
        PhysicsAccess::IsStandaloneTrigger(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    switch (triggers) {
    case QueryTriggers::collide:
        return true;
    case QueryTriggers::ignore:
        return !trigger;
    case QueryTriggers::only:
        return trigger;
    }
    return false;
}

// Calls `visit` for each collider behind a broadphase entry: the collider itself, or a body's solid parts.
template <class Visit> void ForEachCollider(const btBroadphaseProxy* proxy, Visit&& visit) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object->getUserIndex() == PhysicsAccess::colliderObject) {
        visit(static_cast<Collider*>(object->getUserPointer()));
    } else if (object->getUserIndex() == PhysicsAccess::bodyObject) {
        // A body is a single broadphase entry for several colliders, so the parts are visited one
        // by one. Its triggers are skipped here because they are reached through their own entries
        // and would otherwise be visited twice.
        for (Collider* part : static_cast<Rigidbody*>(object->getUserPointer())->AttachedColliders()) {
            if (!part->IsTrigger()) {
                visit(part);
            }
        }
    }
}

// A hit before it becomes a RaycastHit. The fraction is the hit distance divided by the ray's
// length. Sweeps fill in the point, while rays leave it at zero and ToHit works it out from the
// distance.
struct Candidate {
    float fraction;
    glm::vec3 normal;
    glm::vec3 point;
    Collider* collider;
};

bool Nearer(const Candidate& first, const Candidate& second) {
    if (first.fraction != second.fraction) {
        return first.fraction < second.fraction;
    }
    return PhysicsAccess::Serial(*first.collider) < PhysicsAccess::Serial(*second.collider);
}

// Working lists reused from query to query, so that a query in a steady frame allocates nothing. The
// queries never call out while they fill them, so one set per thread is enough.
struct QueryBuffers {
    std::vector<const btBroadphaseProxy*> proxies;
    std::vector<Candidate> candidates;
};

// The reference stays the same for the whole thread, so the next query overwrites what this one
// left. RayHits fills the candidates list while it reads the proxies list, which is why the two
// are separate.
QueryBuffers& Buffers() {
    thread_local QueryBuffers buffers;
    return buffers;
}

// The collision objects whose bounds a ray passes through, into `found` (emptied first).
class RayCandidates : public btBroadphaseRayCallback {
public:
    RayCandidates(const Ray& ray, std::vector<const btBroadphaseProxy*>& found) : found(found) {
        found.clear();
        for (int axis = 0; axis < 3; ++axis) {
            const float component = ray.direction[axis];
            // The box test multiplies by the inverse direction, so a zero component gets a very
            // large number instead of a division by zero. The sign tells the test which side of a
            // box the ray meets first: direction (0, 0, -1) gives signs 0, 0, 1.
            m_rayDirectionInverse[axis] = component == 0 ? BT_LARGE_FLOAT : 1 / component;
            m_signs[axis] = m_rayDirectionInverse[axis] < 0;
        }
        // Limits the box test to the ray's length. This works in world units because the direction
        // has unit length.
        m_lambda_max = ray.length;
    }
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(proxy);
        return true;
    }
    std::vector<const btBroadphaseProxy*>& found;
};

// Every collider of the mask along the ray, tested exactly against its shape where the simulation has it.
// Queries match on the layers of the mask only; the colliders' own collision layers play no part. The
// hits go into `hits` (emptied first).
void RayHits(btBroadphaseInterface& broadphase, const Ray& ray, std::int32_t layerMask,
             QueryTriggers triggers, std::vector<Candidate>& hits) {
    // Bounds come first, exact shapes second: the broadphase gathers entries into the proxies
    // list, then each collider that passes the filters is cast against on its own. All hits are
    // kept, in no particular order; choosing or sorting is left to the caller.
    RayCandidates candidates(ray, Buffers().proxies);
    broadphase.rayTest(ToBullet(ray.origin), ToBullet(ray.origin + ray.direction * ray.length), candidates);
    hits.clear();
    auto test = [&](Collider* collider) {
        if (!Accepts(collider, layerMask, triggers)) {
            return;
        }
        const auto hit = PhysicsAccess::Raycast(*collider, ray.origin, ray.direction);
        // The collider is given no maximum distance, so hits past the end of the ray are dropped
        // here. A hit at distance 5 on a ray of length 20 is stored as 0.25, and ToHit multiplies
        // it back to 5.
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
}

// Keeps the nearest accepted hit of a sphere sweep. One collector is passed to object after
// object, and the closest fraction it carries along lets Bullet discard hits that lie farther away
// than the best so far.
class SweepCollector : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCollector(std::int32_t layerMask, QueryTriggers triggers)
        : layerMask(layerMask), triggers(triggers) {
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = layerMask;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ProxyMayMatch(proxy, layerMask, triggers);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        // For a compound shape Bullet passes the child's index in m_triangleIndex, which tells
        // which collider of a body was hit. Without shape information -1 is passed on.
        const int part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = PhysicsAccess::ColliderOf(result.m_hitCollisionObject, part);
        // A hit at the very start is a sphere that began inside the collider.
        if (!Accepts(collider, layerMask, triggers) || !(result.m_hitFraction > 0)) {
            // Returning the old fraction leaves the sweep at its full reach, so a refused collider
            // does not hide an accepted one behind it.
            return m_closestHitFraction;
        }
        // Bullet may give the normal in the hit object's own space; the object's rotation then
        // turns it into world space.
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        const Candidate candidate{result.m_hitFraction, glm::normalize(FromBullet(normal)),
                                  FromBullet(result.m_hitPointLocal), collider};
        if (!nearest || Nearer(candidate, *nearest)) {
            nearest = candidate;
        }
        // After hits at 0.6 and then 0.3 this is 0.3, and the objects still to be tested have to
        // beat that.
        m_closestHitFraction = nearest->fraction;
        return m_closestHitFraction;
    }

    std::optional<Candidate> nearest;

private:
    std::int32_t layerMask;
    QueryTriggers triggers;
};

// The collision objects whose bounds meet a box, into `found` (emptied first).
class BoundsCollector : public btBroadphaseAabbCallback {
public:
    explicit BoundsCollector(std::vector<const btBroadphaseProxy*>& found) : found(found) { found.clear(); }
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(proxy);
        return true;
    }
    std::vector<const btBroadphaseProxy*>& found;
};

// A sphere that just reaches the surface counts as touching. With radius 0 the closest point must
// be the centre itself.
bool Touches(const Collider& collider, const glm::vec3& centre, float radius) {
    return glm::length(PhysicsAccess::ClosestPoint(collider, centre) - centre) <= radius;
}

// The distance is how far the origin travels, which for a sphere cast is the path of the sphere's
// centre. A ray's point lies on that path; a sphere's contact point lies off it, so the sweep's
// own point is used instead.
RaycastHit ToHit(const Ray& ray, const Candidate& candidate, bool pointFromRay) {
    const float distance = candidate.fraction * ray.length;
    return {pointFromRay ? ray.origin + ray.direction * distance : candidate.point, candidate.normal,
            distance, candidate.collider, PhysicsAccess::Body(*candidate.collider)};
}

} // namespace

// Collects all hits along the ray and picks the first by Nearer, so equal distances give the same
// collider each time. Empty when the ray is invalid or nothing accepted is hit.
std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, std::int32_t layerMask,
                                                QueryTriggers triggers) {
    PrepareQuery();
    Ray ray;
    if (!MakeRay(simulation->broadphase, origin, direction, maxDistance, ray)) {
        return std::nullopt;
    }
    std::vector<Candidate>& hits = Buffers().candidates;
    RayHits(simulation->broadphase, ray, layerMask, triggers, hits);
    if (hits.empty()) {
        return std::nullopt;
    }
    return ToHit(ray, *std::min_element(hits.begin(), hits.end(), Nearer), true);
}

// As Raycast, but returns the hits sorted from near to far. The result is a list of its own, since
// the working list is overwritten by the next query.
std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, std::int32_t layerMask,
                                                 QueryTriggers triggers) {
    PrepareQuery();
    Ray ray;
    std::vector<RaycastHit> hits;
    if (!MakeRay(simulation->broadphase, origin, direction, maxDistance, ray)) {
        return hits;
    }
    std::vector<Candidate>& candidates = Buffers().candidates;
    RayHits(simulation->broadphase, ray, layerMask, triggers, candidates);
    hits.reserve(candidates.size());
    std::sort(candidates.begin(), candidates.end(), Nearer);
    for (const Candidate& candidate : candidates) {
        hits.push_back(ToHit(ray, candidate, true));
    }
    return hits;
}

// Moves a sphere along the ray and reports the first collider it meets, leaving out those it
// already overlaps at the start. A negative or NaN radius gives no hit; radius 0 is swept with the
// smallest shape extent.
std::optional<RaycastHit> PhysicsWorld::SphereCast(const glm::vec3& origin, float radius,
                                                   const glm::vec3& direction, float maxDistance,
                                                   std::int32_t layerMask, QueryTriggers triggers) {
    PrepareQuery();
    Ray ray;
    if (!(radius >= 0) || !MakeRay(simulation->broadphase, origin, direction, maxDistance, ray)) {
        return std::nullopt;
    }
    const float extent = std::max(radius, minimumShapeExtent);
    btSphereShape sphere(extent);
    SweepCollector collector(layerMask, triggers);
    const glm::vec3 end = ray.origin + ray.direction * ray.length;
    const btTransform from(btQuaternion::getIdentity(), ToBullet(ray.origin));
    const btTransform to(btQuaternion::getIdentity(), ToBullet(end));
    // Only what meets the box around the whole sweep can be hit. Testing those few alone is much cheaper
    // than walking the broadphase along the sweep, and most sweeps (a shot in open space) find none.
    const glm::vec3 reach(extent + contactOffset);
    BoundsCollector near(Buffers().proxies);
    // The min and max make a proper box for any direction. A sweep from x = 0 to x = 10 with
    // extent 0.5 gives a box from -0.5 to 10.5 on that axis, widened by the contact offset at both
    // ends.
    simulation->broadphase.aabbTest(ToBullet(glm::min(ray.origin, end) - reach),
                                    ToBullet(glm::max(ray.origin, end) + reach), near);
    for (const btBroadphaseProxy* proxy : near.found) {
        if (!collector.needsCollision(const_cast<btBroadphaseProxy*>(proxy))) {
            continue;
        }
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // The two transforms differ in position alone, as a sphere needs no rotation. The
        // collector is shared by the whole loop, so each object is tested against the nearest hit
        // found before it.
        btCollisionWorld::objectQuerySingle(&sphere, from, to, object, object->getCollisionShape(),
                                            object->getWorldTransform(), collector, 0);
    }
    if (!collector.nearest) {
        return std::nullopt;
    }
    return ToHit(ray, *collector.nearest, false);
}

// Convenience form that allocates a new list per call; the form below can reuse the caller's
// storage.
std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& centre, float radius,
                                                   std::int32_t layerMask, QueryTriggers triggers) {
    std::vector<Collider*> overlapping;
    OverlapSphere(centre, radius, overlapping, layerMask, triggers);
    return overlapping;
}

// Works in two stages: OverlapBox gathers the colliders around the sphere, which also brings the
// world up to date, then the exact distance removes those near the box's corners. The list is
// emptied before the input check, so invalid input leaves no old results in it.
void PhysicsWorld::OverlapSphere(const glm::vec3& centre, float radius, std::vector<Collider*>& overlapping,
                                 std::int32_t layerMask, QueryTriggers triggers) {
    overlapping.clear();
    if (!IsFinite(centre) || !(radius >= 0) || !std::isfinite(radius)) {
        return;
    }
    // For radius 1, a collider whose closest point is (0.9, 0.9, 0.9) from the centre is inside
    // this box but about 1.56 away, so the next line drops it.
    OverlapBox(centre - glm::vec3(radius), centre + glm::vec3(radius), overlapping, layerMask, triggers);
    std::erase_if(overlapping, [&](Collider* collider) { return !Touches(*collider, centre, radius); });
}

// Tests the given colliders alone, without a broadphase search and without layer or trigger
// filters, and keeps their order. The two lists must be different objects, because the output is
// emptied before the candidates are read. The candidates must not be null.
void PhysicsWorld::OverlapSphereAmong(const glm::vec3& centre, float radius,
                                      const std::vector<Collider*>& candidates,
                                      std::vector<Collider*>& overlapping) {
    PrepareQuery();
    overlapping.clear();
    if (!IsFinite(centre) || !(radius >= 0) || !std::isfinite(radius)) {
        return;
    }
    for (Collider* collider : candidates) {
        if (Touches(*collider, centre, radius)) {
            overlapping.push_back(collider);
        }
    }
}

// Selects by broadphase bounds, not by exact shape, so a caller that needs exact contact has to
// test the results itself, as OverlapSphere does.
void PhysicsWorld::OverlapBox(const glm::vec3& minimum, const glm::vec3& maximum,
                              std::vector<Collider*>& overlapping, std::int32_t layerMask,
                              QueryTriggers triggers) {
    PrepareQuery();
    overlapping.clear();
    if (!IsFinite(minimum) || !IsFinite(maximum)) {
        return;
    }
    BoundsCollector collector(Buffers().proxies);
    simulation->broadphase.aabbTest(ToBullet(minimum), ToBullet(maximum), collector);
    auto consider = [&](Collider* collider) {
        if (Accepts(collider, layerMask, triggers)) {
            overlapping.push_back(collider);
        }
    };
    for (const btBroadphaseProxy* proxy : collector.found) {
        if (!ProxyMayMatch(proxy, layerMask, triggers)) {
            continue;
        }
        ForEachCollider(proxy, consider);
    }
    // Order by serial makes the result independent of the broadphase's internal order. It also
    // puts repeated pointers next to each other, which the unique call below relies on.
    std::sort(overlapping.begin(), overlapping.end(), [](const Collider* first, const Collider* second) {
        return PhysicsAccess::Serial(*first) < PhysicsAccess::Serial(*second);
    });
    overlapping.erase(std::unique(overlapping.begin(), overlapping.end()), overlapping.end());
}

} // namespace floorbound
