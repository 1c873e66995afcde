#include "engine/navigation/NavigationWorld.h"

#include "engine/core/DevLog.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationMesh.h"
#include "engine/navigation/RoomGeometry.h"
#include "engine/scene/SceneObject.h"

#include <DetourCrowd.h>

#include <algorithm>

namespace floorbound {

namespace {
constexpr float minimumPlacementRadius = 0.1f;
// Of a step: a frame that ends this close past the crowd's last step shows that step.
constexpr float crowdStepTolerance = 1e-4f;
} // namespace

void NavigationWorld::CrowdDeleter::operator()(dtCrowd* doomed) const {
    dtFreeCrowd(doomed);
}

NavigationWorld::NavigationWorld(const NavigationSettings& settings) : settings(settings) {}

// Defined here because deleting the mesh needs the full NavigationMesh type, which the header only
// declares. Members are destroyed in reverse order, so the crowd goes before the mesh.
NavigationWorld::~NavigationWorld() = default;

bool NavigationWorld::Bake(const NavigationGeometry& geometry) {
    std::unique_ptr<NavigationMesh> baked =
        NavigationMesh::Create(meshCache.Bake(geometry, settings), settings);
    if (!baked) {
        Clear();
        return false;
    }
    // The crowd points into the old mesh, so it goes first.
    crowd.reset();
    mesh = std::move(baked);
    RebuildCrowd();
    if (!crowd) {
        Clear();
        return false;
    }
    return true;
}

bool NavigationWorld::Bake(const SceneObject& room) {
    return Bake(GatherRoomGeometry(room));
}

void NavigationWorld::Clear() {
    // The indices name records in the crowd about to be freed, so they are dropped too. The agents
    // stay in the list for the next RebuildCrowd to place.
    for (const Ref<NavMeshAgent>& agent : agents) {
        if (agent) {
            agent->crowdIndex = -1;
            agent->ResetPath();
        }
    }
    crowd.reset();
    mesh.reset();
}

std::optional<NavigationHit> NavigationWorld::SamplePosition(const glm::vec3& position, float maxDistance,
                                                             int areaMask) const {
    return mesh ? mesh->SamplePosition(position, maxDistance, areaMask) : std::nullopt;
}

NavigationPath NavigationWorld::CalculatePath(const glm::vec3& from, const glm::vec3& to,
                                              int areaMask) const {
    return mesh ? mesh->CalculatePath(from, to, areaMask) : NavigationPath{};
}

void NavigationWorld::AdvanceFrame(float deltaTime, float /*unscaledDeltaTime*/) {
    if (!crowd || !(deltaTime > 0)) {
        return;
    }
    std::erase_if(agents, [](const Ref<NavMeshAgent>& agent) { return !agent; });
    // Transforms moved by others since the last frame are followed first, so that a step starts from them.
    for (const Ref<NavMeshAgent>& agent : agents) {
        agent->FollowTransform();
    }
    const float step = 1 / settings.crowdStepRate;
    crowdLead -= deltaTime;
    // The tolerance keeps float frame times from stepping again for a step that is due exactly now.
    while (crowdLead < -crowdStepTolerance * step) {
        for (const Ref<NavMeshAgent>& agent : agents) {
            agent->PrepareStep();
        }
        crowd->update(step, nullptr);
        for (const Ref<NavMeshAgent>& agent : agents) {
            agent->FinishStep();
        }
        crowdLead += step;
    }
    crowdLead = std::max(crowdLead, 0.0f);
    // How far the frame has come from the step before the last towards the last one.
    const float progress = crowdLead <= crowdStepTolerance * step ? 1 : 1 - crowdLead / step;
    for (const Ref<NavMeshAgent>& agent : agents) {
        agent->ShowFrame(progress, deltaTime);
    }
}

void NavigationWorld::AddAgent(NavMeshAgent& agent) {
    // The agent joins the list even when there is no crowd, so that a later bake finds and places
    // it.
    agents.emplace_back(&agent);
    Place(agent, agent.GetTransform().Position());
}

void NavigationWorld::RemoveAgent(NavMeshAgent& agent) {
    Unplace(agent);
    // Unplace comes first since it needs the agent's index; this pass also sweeps out references
    // that have died.
    std::erase_if(agents, [&](const Ref<NavMeshAgent>& member) { return !member || member.Get() == &agent; });
}

void NavigationWorld::Place(NavMeshAgent& agent, const glm::vec3& position) {
    agent.crowdIndex = -1;
    agent.drivenPosition = agent.GetTransform().Position();
    if (!crowd) {
        return;
    }
    dtCrowdAgentParams parameters{};
    agent.FillCrowdParameters(parameters);
    const int index = crowd->addAgent(&position.x, &parameters);
    if (index < 0) {
        DevLog::LogWarning("navigation: the crowd is full ({0} agents); \"{1}\" stays off the walkable mesh",
                           settings.maxAgents, agent.Object().Path());
        return;
    }
    agent.crowdIndex = index;
    agent.HoldShownPosition();
}

void NavigationWorld::Unplace(NavMeshAgent& agent) {
    if (crowd && agent.crowdIndex >= 0) {
        crowd->removeAgent(agent.crowdIndex);
    }
    agent.crowdIndex = -1;
    agent.ResetPath();
}

void NavigationWorld::RebuildCrowd() {
    // The crowd places agents within two of these radii of their position and sizes its grid by it; it
    // must not be 0.
    const float placementRadius = std::max(settings.agentRadius, minimumPlacementRadius);
    crowdLead = 0;
    crowd.reset(dtAllocCrowd());
    if (!crowd || !crowd->init(std::max(settings.maxAgents, 1), placementRadius, &mesh->Detour())) {
        DevLog::LogError("navigation: could not set up the crowd; agents stay off the walkable mesh");
        crowd.reset();
    } else {
        // Three refinements of each avoiding velocity instead of the crowd's five: avoidance is most of
        // the cost of a step.
        dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
        avoidance.adaptiveDepth = 3;
        crowd->setObstacleAvoidanceParams(0, &avoidance);
    }
    std::erase_if(agents, [](const Ref<NavMeshAgent>& agent) { return !agent; });
    for (const Ref<NavMeshAgent>& agent : agents) {
        const bool hadPath = agent->hasPath;
        const glm::vec3 destination = agent->requestedDestination;
        // The old crowd is gone with all its records.
        agent->crowdIndex = -1;
        Place(*agent, agent->GetTransform().Position());
        agent->ResetPath();
        if (hadPath) {
            agent->SetDestination(destination);
        }
    }
}

} // namespace floorbound
