/*
 * Turns the contact points Bullet holds after a step into enter, stay and exit reports, and
 * delivers them to the components on both sides. Collect reduces the points to one sorted touch
 * per collider pair, compares that list with the previous step's and queues the differences.
 * Dispatch then walks the queue and has Deliver call the hooks, once for each side. Collect must
 * run first and empties the queue, so reports not dispatched by the next Collect are lost. Forget
 * may run in between: it blanks touches in place, and both Deliver and the next Collect look for
 * the blanks.
 */
#include "engine/physics/ContactTracker.h"

#include "engine/core/EngineLog.h"
#include "engine/physics/PhysicsAccess.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/HookCall.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <tuple>

namespace floorbound {

namespace {

// Appends without clearing, so Deliver can gather the collider's own object first and its body's
// object after it.
void AddComponentsOf(const SceneObject& object, std::vector<Component*>& receivers) {
    for (const auto& component : object.Components()) {
        receivers.push_back(component.get());
    }
}

} // namespace

// The trigger flag is part of the key, so a pair that turns from solid to trigger between steps
// counts as a new touch: (3, 7, false) is dropped and (3, 7, true) enters.
bool ContactTracker::Touch::operator<(const Touch& other) const {
    return std::tie(firstSerial, secondSerial, trigger) <
           std::tie(other.firstSerial, other.secondSerial, other.trigger);
}

void ContactTracker::Collect(btDispatcher& dispatcher) {
    found.clear();
    const int manifoldCount = dispatcher.getNumManifolds();
    for (int manifoldIndex = 0; manifoldIndex < manifoldCount; ++manifoldIndex) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(manifoldIndex);
        const btCollisionObject* object0 = manifold->getBody0();
        const btCollisionObject* object1 = manifold->getBody1();
        for (int pointIndex = 0; pointIndex < manifold->getNumContacts(); ++pointIndex) {
            const btManifoldPoint& point = manifold->getContactPoint(pointIndex);
            // Bullet can keep points for shapes that have drifted slightly apart; those at or
            // beyond the offset do not count as touching.
            if (point.getDistance() >= PhysicsWorld::contactOffset) {
                continue;
            }
            // Resolved per point, not per manifold: on a compound body the index picks the child,
            // so one manifold can yield touches for several collider pairs.
            Collider* collider0 = PhysicsAccess::ColliderOf(object0, point.m_index0);
            Collider* collider1 = PhysicsAccess::ColliderOf(object1, point.m_index1);
            if (!collider0 || !collider1 || collider0 == collider1) {
                continue;
            }
            const Rigidbody* body0 = PhysicsAccess::Body(*collider0);
            const Rigidbody* body1 = PhysicsAccess::Body(*collider1);
            if (body0 && body0 == body1) {
                continue;
            }
            Touch touch;
            touch.trigger = collider0->IsTrigger() || collider1->IsTrigger();
            // Triggers report when either side has a body; solid contacts when either side is dynamic.
            if (touch.trigger ? (!body0 && !body1)
                              : (!PhysicsAccess::IsDynamic(body0) && !PhysicsAccess::IsDynamic(body1))) {
                continue;
            }
            // Bullet may list the two objects in either order. Ordering by serial gives the pair
            // the same key each step, which the comparison with the previous step relies on.
            const bool zeroFirst = PhysicsAccess::Serial(*collider0) < PhysicsAccess::Serial(*collider1);
            touch.first = zeroFirst ? collider0 : collider1;
            touch.second = zeroFirst ? collider1 : collider0;
            touch.firstSerial = PhysicsAccess::Serial(*touch.first);
            touch.secondSerial = PhysicsAccess::Serial(*touch.second);
            // Bullet's normal points from object 1 towards object 0.
            const glm::vec3 normalTowards0 = FromBullet(point.m_normalWorldOnB);
            const glm::vec3 onObject0 = FromBullet(point.getPositionWorldOnA());
            const glm::vec3 onObject1 = FromBullet(point.getPositionWorldOnB());
            touch.pointCount = 1;
            touch.pointOnFirst[0] = zeroFirst ? onObject0 : onObject1;
            touch.pointOnSecond[0] = zeroFirst ? onObject1 : onObject0;
            touch.normalTowardsFirst[0] = zeroFirst ? normalTowards0 : -normalTowards0;
            touch.separation[0] = point.getDistance();
            // Covers only the push along the normal; friction is not included.
            touch.impulseOnFirst = point.getAppliedImpulse() * touch.normalTowardsFirst[0];
            touch.order = found.size();
            found.push_back(touch);
        }
    }

    // The points of one pair keep the simulation's order; by the tie-break rather than a stable sort,
    // which would take a buffer from the heap each step.
    std::sort(found.begin(), found.end(),
              [](const Touch& a, const Touch& b) { return a < b || (!(b < a) && a.order < b.order); });
    // Compacts in place: `kept` never passes `index`, so no unread entry is overwritten. With
    // pairs A, A, B, the second A merges into slot 0 and B moves to slot 1.
    std::size_t kept = 0;
    for (std::size_t index = 0; index < found.size(); ++index) {
        if (kept > 0 && found[kept - 1].SamePair(found[index])) {
            Touch& merged = found[kept - 1];
            const Touch& point = found[index];
            // Added before the limit check, so the total covers points that are not stored: six
            // points leave four contacts but the sum of six impulses.
            merged.impulseOnFirst += point.impulseOnFirst;
            if (merged.pointCount < Collision::maximumContacts) {
                const auto slot = static_cast<std::size_t>(merged.pointCount++);
                merged.pointOnFirst[slot] = point.pointOnFirst[0];
                merged.pointOnSecond[slot] = point.pointOnSecond[0];
                merged.normalTowardsFirst[slot] = point.normalTowardsFirst[0];
                merged.separation[slot] = point.separation[0];
            }
            continue;
        }
        found[kept++] = found[index];
    }
    found.resize(kept);
    for (Touch& touch : found) {
        touch.firstVelocityRelativeToSecond = PhysicsAccess::VelocityBeforeStep(*touch.first) -
                                              PhysicsAccess::VelocityBeforeStep(*touch.second);
    }

    // Must happen before the walk. Blanked entries still carry their serials, so a collider that
    // left and came back would otherwise match its old touch and report stay instead of enter.
    std::erase_if(touching, [](const Touch& touch) { return touch.first == nullptr; });
    ended.clear();
    queued.clear();
    // Both lists are sorted: one walk gives every report in pair order.
    std::size_t before = 0;
    std::size_t now = 0;
    while (before < touching.size() || now < found.size()) {
        // The earlier touch has no counterpart in this step. For example, with A and C before and
        // A and B now, the walk gives A stay, B enter, and C exit if C is a trigger touch; a solid
        // touch ends without a report.
        if (now == found.size() || (before < touching.size() && touching[before] < found[now])) {
            if (touching[before].trigger) {
                ended.push_back(touching[before]);
                queued.push_back({Phase::exit, ended.size() - 1});
            }
            ++before;
        } else if (before == touching.size() || found[now] < touching[before]) {
            queued.push_back({Phase::enter, now});
            ++now;
        } else {
            queued.push_back({Phase::stay, now});
            ++before;
            ++now;
        }
    }
    // Enter and stay reports were indexed against `found`, so they fit `touching` only after this
    // swap.
    touching.swap(found);
}

// Blanks entries rather than erasing them, since queued reports refer to them by index. `found`
// can be left alone because Collect clears it before reading it.
void ContactTracker::Forget(const Collider& collider) {
    for (std::vector<Touch>* touches : {&touching, &ended}) {
        for (Touch& touch : *touches) {
            if (touch.first == &collider || touch.second == &collider) {
                touch.first = touch.second = nullptr;
            }
        }
    }
}

void ContactTracker::Dispatch() {
    // A hook that leads back here must not start a second pass, which would refill `receivers`
    // while Deliver is iterating over it.
    if (dispatching) {
        return;
    }
    dispatching = true;
    // Hooks may end touches (Forget) but never add or remove entries, so the indices hold.
    for (const Report& report : queued) {
        const Touch& touch = report.phase == Phase::exit ? ended[report.index] : touching[report.index];
        Deliver(touch, report.phase, true);
        Deliver(touch, report.phase, false);
    }
    queued.clear();
    dispatching = false;
}

// Touches are stored as the first collider sees them, so the second gets the vectors negated: an
// impulse of (0, 5, 0) becomes (0, -5, 0). Separation is the same for both. The touch must not be
// blank, as its colliders are dereferenced.
Collision ContactTracker::CollisionFor(const Touch& touch, bool toFirst) const {
    Collision collision;
    collision.thisCollider = toFirst ? touch.first : touch.second;
    collision.collider = toFirst ? touch.second : touch.first;
    collision.rigidbody = PhysicsAccess::Body(*collision.collider);
    const float sign = toFirst ? 1.0f : -1.0f;
    collision.relativeVelocity = sign * touch.firstVelocityRelativeToSecond;
    collision.impulse = sign * touch.impulseOnFirst;
    collision.contactCount = touch.pointCount;
    for (std::size_t index = 0; index < static_cast<std::size_t>(touch.pointCount); ++index) {
        collision.contactPoints[index] = {toFirst ? touch.pointOnSecond[index] : touch.pointOnFirst[index],
                                          sign * touch.normalTowardsFirst[index], touch.separation[index]};
    }
    return collision;
}

void ContactTracker::Deliver(const Touch& touch, Phase phase, bool toFirst) {
    if (!touch.first) {
        return;
    }
    // These refer to the colliders themselves, not to the touch, so they still hold if a hook
    // makes Forget blank the touch during the loop.
    Collider& self = toFirst ? *touch.first : *touch.second;
    Collider& other = toFirst ? *touch.second : *touch.first;
    if (!self.InWorld() || !other.InWorld()) {
        return;
    }
    // A snapshot, as hooks may add components; components are freed only at the end of the frame, and
    // reports are not delivered from inside each other, so the list stays valid.
    receivers.clear();
    AddComponentsOf(self.Object(), receivers);
    // Skipped when the body sits on the collider's own object, whose components would otherwise be
    // called twice.
    if (const Rigidbody* body = self.AttachedRigidbody(); body && &body->Object() != &self.Object()) {
        AddComponentsOf(body->Object(), receivers);
    }
    std::optional<Collision> collision;
    if (!touch.trigger) {
        collision = CollisionFor(touch, toFirst);
    }
    for (Component* component : receivers) {
        // Checked again before each call, because the previous hook may have taken either collider
        // out of the world.
        if (!self.InWorld() || !other.InWorld()) {
            return;
        }
        if (!component->IsActiveAndEnabled()) {
            continue;
        }
        switch (phase) {
        case Phase::enter:
            if (collision) {
                CallHook(*component, "OnCollisionEnter", [&] { component->OnCollisionEnter(*collision); });
            } else {
                CallHook(*component, "OnTriggerEnter", [&] { component->OnTriggerEnter(other); });
            }
            break;
        case Phase::stay:
            if (collision) {
                CallHook(*component, "OnCollisionStay", [&] { component->OnCollisionStay(*collision); });
            } else {
                CallHook(*component, "OnTriggerStay", [&] { component->OnTriggerStay(other); });
            }
            break;
        // Collect queues exits for trigger touches only, so there is no solid case here.
        case Phase::exit:
            CallHook(*component, "OnTriggerExit", [&] { component->OnTriggerExit(other); });
            break;
        }
    }
}

} // namespace floorbound
