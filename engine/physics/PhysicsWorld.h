#pragma once

#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/SceneSystem.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace floorbound {

class Collider;
class Rigidbody;
struct PhysicsAccess;

// The scene's physics: the simulation of its bodies and colliders, contact reports and queries.
//
// Each fixed step the world reads the transforms of static colliders, triggers and kinematic bodies (and
// of dynamic bodies that other code moved), simulates one step, writes dynamic bodies back to their
// transforms and collects the step's contacts. The contacts are reported after the fixed-step hooks
// (DispatchContacts), never from inside the simulation: enter and stay for solid contacts that involve a
// dynamic body, enter, stay and exit for triggers touching anything with a body. Reports of one step are
// ordered by the creation order of the two colliders, and go to the active, enabled components of each
// collider's object and, for a part on a child of its body, of the body's object. Hooks may create,
// destroy, enable or disable anything; reports involving a collider that left the world meanwhile are
// dropped.
//
// Queries see colliders where the last step (or their entering the world) left them. Add the world to the
// scene before the objects with colliders.
class PhysicsWorld : public SceneSystem {
public:
    // Distance at which colliders count as touching (world units): contacts begin slightly before the
    // shapes overlap, so that resting bodies do not flicker in and out of contact.
    static constexpr float contactOffset = 0.01f;

    explicit PhysicsWorld(const PhysicsSettings& settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One step of `fixedDeltaTime` seconds; nothing while automatic simulation is off.
    void StepSimulation(float fixedDeltaTime) override;
    // Reports the contacts of the step that StepSimulation just ran.
    void DispatchContacts() override;

    bool AutoSimulation() const { return autoSimulation; }
    // Off: the fixed steps leave the world alone (a paused game); Simulate still works.
    void SetAutoSimulation(bool enabled) { autoSimulation = enabled; }
    // Steps the world by `seconds` at once and reports the step's contacts before returning. Refused
    // (with a warning) from inside a contact report.
    void Simulate(float seconds);

    glm::vec3 Gravity() const { return gravity; }
    void SetGravity(const glm::vec3& value);
    const PhysicsLayers& Layers() const { return layers; }

    // The first collider on the layers of `layerMask` along the ray, within `maxDistance` world units.
    // Colliders that contain the origin are not hit. A zero direction hits nothing.
    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      std::int32_t layerMask = PhysicsLayers::allLayers,
                                      QueryTriggers triggers = QueryTriggers::collide);
    // Every collider along the ray, nearest first, each once.
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                       float maxDistance = std::numeric_limits<float>::infinity(),
                                       std::int32_t layerMask = PhysicsLayers::allLayers,
                                       QueryTriggers triggers = QueryTriggers::collide);
    // The first collider a sphere of `radius` touches as it moves along the ray; the hit point is on that
    // collider. Colliders the sphere overlaps at its start are not hit.
    std::optional<RaycastHit> SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                         float maxDistance = std::numeric_limits<float>::infinity(),
                                         std::int32_t layerMask = PhysicsLayers::allLayers,
                                         QueryTriggers triggers = QueryTriggers::collide);
    // Every collider on the layers of `layerMask` that a sphere touches or contains, in creation order.
    // The pointers are valid for the current frame.
    std::vector<Collider*> OverlapSphere(const glm::vec3& centre, float radius,
                                         std::int32_t layerMask = PhysicsLayers::allLayers,
                                         QueryTriggers triggers = QueryTriggers::collide);
    // The same, into `overlapping` (emptied first), whose storage is kept from call to call.
    void OverlapSphere(const glm::vec3& centre, float radius, std::vector<Collider*>& overlapping,
                       std::int32_t layerMask = PhysicsLayers::allLayers,
                       QueryTriggers triggers = QueryTriggers::collide);
    // Every collider on the layers of `layerMask` whose bounds meet the box, in creation order, into
    // `overlapping` (emptied first): a superset of what any sphere inside the box overlaps.
    void OverlapBox(const glm::vec3& minimum, const glm::vec3& maximum, std::vector<Collider*>& overlapping,
                    std::int32_t layerMask = PhysicsLayers::allLayers,
                    QueryTriggers triggers = QueryTriggers::collide);
    // Those of `candidates` (in their order) that a sphere touches or contains, into `overlapping` (emptied
    // first): with the candidates of an OverlapBox around the sphere, what OverlapSphere finds.
    void OverlapSphereAmong(const glm::vec3& centre, float radius, const std::vector<Collider*>& candidates,
                            std::vector<Collider*>& overlapping);

private:
    friend class Collider;
    friend class Rigidbody;
    friend struct PhysicsAccess;
    struct Simulation;

    // --- used by the components --------------------------------------------------------------------
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    // A change of trigger flag, layer or size: the collider is filed again, keeping its contacts.
    void RefileCollider(Collider& collider);
    // The body's compound is rebuilt before the next step or query.
    void MarkBodyChanged(Rigidbody& body);

    void Attach(Collider& collider);
    void Detach(Collider& collider);
    void AddStandalone(Collider& collider);
    void RemoveStandalone(Collider& collider);
    Rigidbody* FindBody(const Collider& collider) const;

    void Step(float seconds);
    // Refiles colliders whose layer or scale changed and rebuilds changed bodies.
    void ApplyStructuralChanges();
    void FlushChangedBodies();
    void SyncFromTransforms(float seconds);
    void WriteToTransforms();
    // Before a query: pending rebuilds done, bounds current.
    void PrepareQuery();

    std::unique_ptr<Simulation> simulation;
    PhysicsLayers layers;
    glm::vec3 gravity;
    bool autoSimulation = true;
    bool stepping = false;
    bool boundsStale = false;
    std::vector<Rigidbody*> bodies;
    std::vector<Rigidbody*> changedBodies;
    // AddBody's list of the colliders below a body, kept so that enabling a body allocates nothing.
    std::vector<Collider*> collidersBelow;
    // Static colliders and triggers: the colliders with a collision object of their own.
    std::vector<Collider*> standaloneColliders;
    // Bodies in the order their poses are written back: parents before the bodies below them.
    std::vector<Rigidbody*> writeOrder;
    bool writeOrderStale = false;
};

} // namespace floorbound
