#pragma once

#include <glm/glm.hpp>

namespace floorbound {

class Collider;
class Rigidbody;

// Whether a query meets triggers: as well as solid colliders, not at all, or nothing but triggers.
enum class QueryTriggers { collide, ignore, only };

// What a ray or sphere cast hit. The pointers are valid for the current frame; keep a Ref<Collider>
// for longer.
struct RaycastHit {
    glm::vec3 point{0};
    // Surface normal at the hit, facing the caster.
    glm::vec3 normal{0};
    // Along the cast from its origin, in world units.
    float distance = 0;
    Collider* collider = nullptr;
    // The collider's body; null for a static collider.
    Rigidbody* rigidbody = nullptr;
};

} // namespace floorbound
