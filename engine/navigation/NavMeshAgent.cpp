#include "engine/navigation/NavMeshAgent.h"

#include "engine/core/DevLog.h"
#include "engine/navigation/NavigationMesh.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/scene/Scene.h"

#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace floorbound {

namespace {

// Closer than this to the end of its path (and its stopping distance), an agent has arrived.
constexpr float arrivalTolerance = 0.01f;
// Below this speed an agent keeps the way it faces.
constexpr float minimumTurningSpeed = 0.01f;
// The way left is measured exactly over this many corners of the path, in a straight line beyond them.
constexpr int measuredCorners = 16;
// Other agents and walls within this many radii are avoided.
constexpr float collisionQueryRadii = 8;
// No separation: it pushes agents apart from far off, enough to stall one short of its destination;
// avoidance and the crowd's overlap resolution keep agents apart.
constexpr unsigned char walkingFlags =
    DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
// Halting agents, and agents on the last stretch, plan no avoiding velocity of their own (others still
// avoid them).
constexpr unsigned char straightFlags = walkingFlags & ~DT_CROWD_OBSTACLE_AVOIDANCE;

glm::vec3 ToVector(const float* values) {
    return glm::vec3(values[0], values[1], values[2]);
}

float HorizontalDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// Turns about the vertical axis towards the horizontal part of `direction`, by at most `maxDegrees`.
void TurnTowards(Transform& transform, const glm::vec3& direction, float maxDegrees) {
    const glm::vec2 heading(direction.x, direction.z);
    if (glm::length(heading) < minimumTurningSpeed) {
        return;
    }
    const glm::vec3 forward = transform.Forward();
    const float currentYaw = std::atan2(forward.x, forward.z);
    const float turn =
        std::remainder(std::atan2(heading.x, heading.y) - currentYaw, 2 * std::numbers::pi_v<float>);
    const float maxTurn = glm::radians(std::max(maxDegrees, 0.0f));
    transform.SetRotation(
        glm::angleAxis(currentYaw + std::clamp(turn, -maxTurn, maxTurn), glm::vec3(0, 1, 0)));
}

} // namespace

void NavMeshAgent::OnEnable() {
    world = GetScene().GetSystem<NavigationWorld>();
    if (!world) {
        DevLog::LogWarning("NavMeshAgent on \"{0}\": the scene has no navigation world", Object().Path());
        return;
    }
    world->AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
    if (world) {
        world->RemoveAgent(*this);
    }
}

dtCrowdAgent* NavMeshAgent::CrowdAgent() const {
    if (!world || !world->crowd || crowdIndex < 0) {
        return nullptr;
    }
    return world->crowd->getEditableAgent(crowdIndex);
}

dtCrowdAgent* NavMeshAgent::WalkingCrowdAgent() const {
    dtCrowdAgent* crowdAgent = CrowdAgent();
    return crowdAgent && crowdAgent->state == DT_CROWDAGENT_STATE_WALKING ? crowdAgent : nullptr;
}

bool NavMeshAgent::IsOnNavMesh() const {
    return WalkingCrowdAgent() != nullptr;
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    dtCrowdAgent* crowdAgent = WalkingCrowdAgent();
    if (!crowdAgent) {
        return false;
    }
    const NavigationMesh::Route route = world->mesh->FindRoute(
        crowdAgent->corridor.getFirstPoly(), ToVector(crowdAgent->npos), target, *world->crowd->getFilter(0));
    if (route.status == NavigationPathStatus::invalid) {
        return false;
    }
    // The path is handed to the crowd whole rather than requested from it, so that it exists (and can be
    // measured) the moment this returns instead of some frames later.
    crowdAgent->corridor.setCorridor(&route.end.x, route.polygons.data(),
                                     static_cast<int>(route.polygons.size()));
    crowdAgent->boundary.reset();
    crowdAgent->targetRef = route.polygons.back();
    std::copy_n(&route.end.x, 3, crowdAgent->targetPos);
    crowdAgent->targetPathqRef = DT_PATHQ_INVALID;
    crowdAgent->targetReplan = false;
    crowdAgent->targetReplanTime = 0;
    crowdAgent->targetState = DT_CROWDAGENT_TARGET_VALID;
    crowdAgent->partial = route.status == NavigationPathStatus::partial;
    hasPath = true;
    pathStatus = route.status;
    requestedDestination = target;
    MeasureRemainingDistance(*crowdAgent);
    return true;
}

void NavMeshAgent::ResetPath() {
    hasPath = false;
    pathStatus = NavigationPathStatus::invalid;
    remainingDistance = 0;
    if (CrowdAgent()) {
        // A zero velocity rather than no target: the crowd keeps steering an agent without a target by
        // its last desired velocity.
        const float stand[3] = {0, 0, 0};
        world->crowd->requestMoveVelocity(crowdIndex, stand);
    }
}

glm::vec3 NavMeshAgent::Destination() const {
    const dtCrowdAgent* crowdAgent = WalkingCrowdAgent();
    if (!crowdAgent) {
        return GetTransform().Position();
    }
    return ToVector(hasPath ? crowdAgent->corridor.getTarget() : crowdAgent->npos);
}

glm::vec3 NavMeshAgent::Velocity() const {
    const dtCrowdAgent* crowdAgent = WalkingCrowdAgent();
    return crowdAgent ? ToVector(crowdAgent->vel) : glm::vec3(0);
}

void NavMeshAgent::SetVelocity(const glm::vec3& velocity) {
    if (dtCrowdAgent* crowdAgent = WalkingCrowdAgent()) {
        std::copy_n(&velocity.x, 3, crowdAgent->vel);
    }
}

glm::vec3 NavMeshAgent::NextPosition() const {
    const dtCrowdAgent* crowdAgent = WalkingCrowdAgent();
    return crowdAgent ? ToVector(crowdAgent->npos) : GetTransform().Position();
}

void NavMeshAgent::SetNextPosition(const glm::vec3& position) {
    Move(position - NextPosition());
}

void NavMeshAgent::Move(const glm::vec3& offset) {
    dtCrowdAgent* crowdAgent = WalkingCrowdAgent();
    if (!crowdAgent) {
        return;
    }
    const glm::vec3 target = ToVector(crowdAgent->npos) + offset;
    crowdAgent->corridor.movePosition(&target.x, &world->mesh->Query(), world->crowd->getFilter(0));
    std::copy_n(crowdAgent->corridor.getPos(), 3, crowdAgent->npos);
    if (hasPath) {
        MeasureRemainingDistance(*crowdAgent);
    }
    HoldShownPosition();
    if (updatePosition) {
        DriveTransform(ToVector(crowdAgent->npos));
    }
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    if (!CrowdAgent()) {
        return false;
    }
    dtPolyRef polygon = 0;
    if (dtStatusFailed(world->mesh->Query().findNearestPoly(&position.x, world->crowd->getQueryHalfExtents(),
                                                            world->crowd->getFilter(0), &polygon, nullptr)) ||
        polygon == 0) {
        return false;
    }
    world->Unplace(*this);
    world->Place(*this, position);
    dtCrowdAgent* crowdAgent = WalkingCrowdAgent();
    if (crowdAgent && updatePosition) {
        DriveTransform(ToVector(crowdAgent->npos));
    }
    return crowdAgent != nullptr;
}

void NavMeshAgent::MeasureRemainingDistance(dtCrowdAgent& crowdAgent) {
    float corners[measuredCorners * 3];
    unsigned char flags[measuredCorners];
    dtPolyRef polygons[measuredCorners];
    const int count = crowdAgent.corridor.findCorners(corners, flags, polygons, measuredCorners,
                                                      &world->mesh->Query(), world->crowd->getFilter(0));
    glm::vec3 previous = ToVector(crowdAgent.npos);
    float distance = 0;
    for (int index = 0; index < count; ++index) {
        const glm::vec3 corner = ToVector(&corners[index * 3]);
        distance += glm::distance(previous, corner);
        previous = corner;
    }
    // Corners past the ones in view are not known yet; the straight line to the end stands for them.
    if (count == 0 || !(flags[count - 1] & DT_STRAIGHTPATH_END)) {
        distance += glm::distance(previous, ToVector(crowdAgent.corridor.getTarget()));
    }
    remainingDistance = distance;
}

void NavMeshAgent::DriveTransform(const glm::vec3& position) {
    Transform& transform = GetTransform();
    transform.SetPosition(position);
    // Read back: through a parent the stored position may differ in the last bits.
    drivenPosition = transform.Position();
    transformReleased = false;
}

bool NavMeshAgent::FollowMovedTransform(dtCrowdAgent& crowdAgent, const glm::vec3& position) {
    crowdAgent.corridor.movePosition(&position.x, &world->mesh->Query(), world->crowd->getFilter(0));
    std::copy_n(crowdAgent.corridor.getPos(), 3, crowdAgent.npos);
    if (HorizontalDistance(ToVector(crowdAgent.npos), position) <= std::max(radius, arrivalTolerance)) {
        return false;
    }
    // Too far to slide there along the mesh (through a wall, or across the room): a teleport, which keeps
    // the destination.
    const bool hadPath = hasPath;
    world->Unplace(*this);
    world->Place(*this, position);
    if (hadPath) {
        SetDestination(requestedDestination);
    }
    return true;
}

void NavMeshAgent::HoldShownPosition() {
    if (const dtCrowdAgent* crowdAgent = WalkingCrowdAgent()) {
        stepStart = stepEnd = ToVector(crowdAgent->npos);
    }
}

void NavMeshAgent::FollowTransform() {
    dtCrowdAgent* crowdAgent = WalkingCrowdAgent();
    if (!crowdAgent || !updatePosition) {
        return;
    }
    const glm::vec3 position = GetTransform().Position();
    if (position == drivenPosition) {
        return;
    }
    if (transformReleased) {
        // Driven again after it only simulated: it goes where the transform was left.
        transformReleased = false;
        FollowMovedTransform(*crowdAgent, position);
        HoldShownPosition();
        return;
    }
    // Pushed while driven (a body, or a script): the simulated position, up to a step ahead of the
    // transform, moves by as much, so that the push costs none of the walk ahead.
    const glm::vec3 simulated = ToVector(crowdAgent->npos);
    if (!FollowMovedTransform(*crowdAgent, simulated + (position - drivenPosition))) {
        const glm::vec3 shift = ToVector(crowdAgent->npos) - simulated;
        stepStart += shift;
        stepEnd += shift;
    }
}

void NavMeshAgent::PrepareStep() {
    dtCrowdAgent* crowdAgent = WalkingCrowdAgent();
    if (!crowdAgent) {
        return;
    }
    stepStart = ToVector(crowdAgent->npos);
    dtCrowdAgentParams parameters = crowdAgent->params;
    FillCrowdParameters(parameters);
    world->crowd->updateAgentParameters(crowdIndex, &parameters);
}

void NavMeshAgent::FillCrowdParameters(dtCrowdAgentParams& parameters) const {
    const bool halting =
        isStopped || !hasPath || remainingDistance <= std::max(stoppingDistance, arrivalTolerance);
    const float size = std::max(radius, arrivalTolerance);
    parameters.radius = size;
    parameters.height = std::max(height, arrivalTolerance);
    parameters.maxAcceleration = std::max(acceleration, 0.0f);
    parameters.maxSpeed = halting ? 0 : std::max(speed, 0.0f);
    parameters.collisionQueryRange = size * collisionQueryRadii;
    parameters.pathOptimizationRange = size * 30;
    // Avoidance shies from the mesh's edges, and would hold an agent short of an end that lies on one
    // (a destination inside an obstacle, a target by a wall); the last stretch is walked straight.
    const bool finalApproach = remainingDistance <= size * 2;
    parameters.updateFlags = halting || finalApproach ? straightFlags : walkingFlags;
}

void NavMeshAgent::FinishStep() {
    dtCrowdAgent* crowdAgent = WalkingCrowdAgent();
    if (!crowdAgent) {
        return;
    }
    stepEnd = ToVector(crowdAgent->npos);
    if (hasPath) {
        MeasureRemainingDistance(*crowdAgent);
    }
}

void NavMeshAgent::ShowFrame(float progress, float deltaTime) {
    const dtCrowdAgent* crowdAgent = WalkingCrowdAgent();
    if (!crowdAgent) {
        return;
    }
    if (updatePosition) {
        // Exactly the step's position at its end (and while the agent stands), not a rounding of it.
        DriveTransform(progress >= 1 ? stepEnd : stepStart + (stepEnd - stepStart) * progress);
    } else {
        transformReleased = true;
    }
    if (updateRotation) {
        TurnTowards(GetTransform(), ToVector(crowdAgent->vel), angularSpeed * deltaTime);
    }
}

} // namespace floorbound
