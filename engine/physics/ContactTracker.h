#pragma once

// Which colliders touch, step by step, and the reports that follow from it. Internal to engine/physics.

#include "engine/physics/Collision.h"

#include <array>
#include <cstdint>
#include <vector>

class btDispatcher;

namespace floorbound {

class Collider;
class Component;

class ContactTracker {
public:
    // Reads the contacts of the step that just ran from the dispatcher's manifolds and queues the
    // reports they call for. Calls no game code.
    void Collect(btDispatcher& dispatcher);
    // Delivers the queued reports; hooks may change the world meanwhile.
    void Dispatch();
    bool Dispatching() const { return dispatching; }
    // Ends the collider's contacts without reports (it is leaving the world).
    void Forget(const Collider& collider);

private:
    // Two colliders touching in one step; `first` is the one created first. Points and normals are kept
    // as `first` sees them.
    struct Touch {
        Collider* first = nullptr;
        Collider* second = nullptr;
        std::uint64_t firstSerial = 0;
        std::uint64_t secondSerial = 0;
        bool trigger = false;
        int pointCount = 0;
        std::array<glm::vec3, Collision::maximumContacts> pointOnFirst{};
        std::array<glm::vec3, Collision::maximumContacts> pointOnSecond{};
        std::array<glm::vec3, Collision::maximumContacts> normalTowardsFirst{};
        std::array<float, Collision::maximumContacts> separation{};
        glm::vec3 impulseOnFirst{0};
        glm::vec3 firstVelocityRelativeToSecond{0};
        // Where the simulation reported the point: ties of the sort keep its order.
        std::size_t order = 0;
        bool SamePair(const Touch& other) const {
            return firstSerial == other.firstSerial && secondSerial == other.secondSerial &&
                   trigger == other.trigger;
        }
        bool operator<(const Touch& other) const;
    };
    enum class Phase { enter, stay, exit };
    // A report of the touch at `index` in `touching` (enter, stay) or in `ended` (exit).
    struct Report {
        Phase phase;
        std::size_t index;
    };

    void Deliver(const Touch& touch, Phase phase, bool toFirst);
    Collision CollisionFor(const Touch& touch, bool toFirst) const;

    // The touches of the last collected step, sorted. A touch whose collider left the world is kept as
    // an empty entry until the next step, so that queued reports keep their places.
    std::vector<Touch> touching;
    // Trigger touches that ended in the last collected step.
    std::vector<Touch> ended;
    std::vector<Report> queued;
    std::vector<Touch> found;
    std::vector<Component*> receivers;
    bool dispatching = false;
};

} // namespace floorbound
