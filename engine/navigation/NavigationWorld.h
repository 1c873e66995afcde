#pragma once

#include "engine/core/Ref.h"
#include "engine/navigation/NavigationAreas.h"
#include "engine/navigation/NavigationMeshCache.h"
#include "engine/navigation/NavigationPath.h"
#include "engine/navigation/NavigationSettings.h"
#include "engine/scene/SceneSystem.h"

#include <glm/vec3.hpp>

#include <memory>
#include <optional>
#include <vector>

class dtCrowd;

namespace floorbound {

class NavigationGeometry;
class NavigationMesh;
class NavMeshAgent;
class SceneObject;

// The walkable mesh of the current room, the queries on it and the crowd of agents that walks it. One per
// scene, owned by it. After the late hooks of each frame the crowd is stepped at the settings' fixed
// rate of scaled time until it is at or ahead of the frame, and each agent is shown where it is at the
// frame's time, between its last two steps: agents move smoothly with every frame, cost a crowd step
// only at that rate, and stand still at time scale 0.
class NavigationWorld : public SceneSystem {
public:
    explicit NavigationWorld(const NavigationSettings& settings = {});
    ~NavigationWorld() override;
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    const NavigationSettings& Settings() const { return settings; }

    // Replaces the mesh with one baked from `geometry`; every agent is placed anew on it and walks on to
    // its destination. False, with the reason logged and no mesh left, when nothing walkable comes of it.
    // A geometry baked before (the same room in the same place) reuses that mesh.
    bool Bake(const NavigationGeometry& geometry);
    // Bakes the room's floors and obstacles (GatherRoomGeometry); the level code calls it once the room
    // is built.
    bool Bake(const SceneObject& room);
    // Removes the mesh; agents stay registered, off the mesh, until the next bake.
    void Clear();
    bool HasMesh() const { return mesh != nullptr; }
    const NavigationMeshCache& MeshCache() const { return meshCache; }

    // The nearest walkable point of the areas in `areaMask` within `maxDistance` of `position`; none when
    // there is none (or no mesh).
    std::optional<NavigationHit> SamplePosition(const glm::vec3& position, float maxDistance,
                                                int areaMask = NavigationAreas::allAreas) const;
    // The path from the mesh at `from` to the walkable point nearest `to` (within the destination search
    // distance); invalid when either end is off the mesh.
    NavigationPath CalculatePath(const glm::vec3& from, const glm::vec3& to,
                                 int areaMask = NavigationAreas::allAreas) const;

    void AdvanceFrame(float deltaTime, float unscaledDeltaTime) override;

private:
    friend class NavMeshAgent;

    struct CrowdDeleter {
        void operator()(dtCrowd* doomed) const;
    };

    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    // Puts the agent into the crowd on the mesh near `position` (off the mesh when none is near).
    void Place(NavMeshAgent& agent, const glm::vec3& position);
    void Unplace(NavMeshAgent& agent);
    void RebuildCrowd();

    NavigationSettings settings;
    NavigationMeshCache meshCache;
    std::unique_ptr<NavigationMesh> mesh;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    // In the order they joined, which is the order they are stepped in.
    std::vector<Ref<NavMeshAgent>> agents;
    // Scaled time by which the crowd's last step is ahead of the frame shown, in [0, one step).
    float crowdLead = 0;
};

} // namespace floorbound
