#pragma once

#include "engine/content/FieldRules.h"
#include "engine/navigation/NavigationPath.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

struct dtCrowdAgent;
struct dtCrowdAgentParams;

namespace floorbound {

class NavigationWorld;

// A character that walks the walkable mesh of its scene's navigation world, keeping out of other agents'
// way. It joins the world's crowd when it becomes active and enabled (placed on the mesh near its
// transform) and leaves it, losing its path, when it stops being so. The world steps the crowd at a
// fixed rate, up to one step ahead of the frame; with `updatePosition` the agent moves its transform
// each frame to where it is at the frame's time, between its last two steps, and with `updateRotation`
// it turns it to face where it is going. The simulated position (NextPosition) is that of the last step.
class NavMeshAgent : public Component {
public:
    // Authored: top speed (units per second), turning speed (degrees per second), acceleration and
    // braking (units per second squared), how far from the destination it stops, and the size kept
    // clear of other agents.
    float speed = 3.5f;
    float angularSpeed = 120;
    float acceleration = 8;
    float stoppingDistance = 0;
    float radius = 0.5f;
    float height = 2;
    // Whether the agent moves and turns its transform, or only simulates (NextPosition moves alone).
    bool updatePosition = true;
    bool updateRotation = true;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("speed", speed);
        visit("angularSpeed", angularSpeed);
        visit("acceleration", acceleration);
        visit("stoppingDistance", stoppingDistance);
        visit("radius", radius, AtLeast(0));
        visit("height", height, AtLeast(0));
        visit("updatePosition", updatePosition);
        visit("updateRotation", updateRotation);
    }

    // Run-time: while set the agent brakes to a halt and keeps its path; cleared, it walks on.
    bool isStopped = false;

    // Plans a path to the walkable point nearest `target` at once, replacing the current one. True when a
    // path was found (complete or partial); false, with the current path kept, when the agent is not on
    // the mesh or `target` is not near it.
    bool SetDestination(const glm::vec3& target);
    // Drops the path; the agent brakes to a halt.
    void ResetPath();
    // Where the path ends (the agent's own position when it has none).
    glm::vec3 Destination() const;
    bool HasPath() const { return hasPath; }
    // The status of the current path; invalid when there is none.
    NavigationPathStatus PathStatus() const { return pathStatus; }
    // Distance along the path to its end; 0 without a path. Updated each step and by each call here.
    float RemainingDistance() const { return remainingDistance; }

    // The simulated velocity (units per second); zero off the mesh. A velocity set here is where the
    // next step starts from; the acceleration limit then turns it towards the planned one.
    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    // The simulated position; the transform follows it only with `updatePosition`. Setting it slides the
    // agent there along the mesh, as Move does.
    glm::vec3 NextPosition() const;
    void SetNextPosition(const glm::vec3& position);
    // Slides the agent by `offset` along the mesh (stopping at its edges), path kept; moves the transform
    // at once with `updatePosition`.
    void Move(const glm::vec3& offset);
    // Puts the agent on the mesh at `position`, dropping its path. False, with nothing changed, when the
    // agent is not in the crowd or `position` is not on the mesh.
    bool Warp(const glm::vec3& position);
    // Whether the agent stands on the walkable mesh (false while disabled, before a bake, or when it
    // could not be placed).
    bool IsOnNavMesh() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationWorld;

    // The crowd's record of this agent, when it is in the crowd.
    dtCrowdAgent* CrowdAgent() const;
    // The crowd's record when the agent stands on the mesh; null otherwise.
    dtCrowdAgent* WalkingCrowdAgent() const;
    void MeasureRemainingDistance(dtCrowdAgent& crowdAgent);
    void DriveTransform(const glm::vec3& position);
    // Speeds, size and steering from the authored fields and the path, for the next crowd step.
    void FillCrowdParameters(dtCrowdAgentParams& parameters) const;
    // Called by the world each frame: first, before any step, then around each crowd step, and last.
    void FollowTransform();
    void PrepareStep();
    void FinishStep();
    void ShowFrame(float progress, float deltaTime);
    // Slides the agent to `position` along the mesh, or puts it there anew when that is too far; true
    // when it was put anew.
    bool FollowMovedTransform(dtCrowdAgent& crowdAgent, const glm::vec3& position);
    // Shows the agent where it now is until the next step (after it was placed or moved).
    void HoldShownPosition();

    // The scene's world; systems outlive the components of their scene.
    NavigationWorld* world = nullptr;
    int crowdIndex = -1;
    bool hasPath = false;
    NavigationPathStatus pathStatus = NavigationPathStatus::invalid;
    glm::vec3 requestedDestination{0};
    float remainingDistance = 0;
    // The transform position as the agent last left it; anything else means someone moved the transform.
    glm::vec3 drivenPosition{0};
    // Where the last two crowd steps left the agent; frames show it between them.
    glm::vec3 stepStart{0};
    glm::vec3 stepEnd{0};
    // Set while `updatePosition` is off: the transform is someone else's until the agent drives it again.
    bool transformReleased = false;
};

} // namespace floorbound
