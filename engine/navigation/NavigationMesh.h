#pragma once

#include "engine/navigation/NavigationMeshBuilder.h"
#include "engine/navigation/NavigationPath.h"
#include "engine/navigation/NavigationSettings.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <optional>
#include <vector>

namespace floorbound {

class NavigationGeometry;

// One baked walkable mesh and the query object that searches it. Owned by the navigation world; the
// crowd that walks it must be rebuilt whenever it is replaced.
class NavigationMesh {
public:
    // The most polygons a route may cross (the crowd's corridors hold no more).
    static constexpr int maximumRoutePolygons = 256;

    // Bakes `geometry`; null, with the reason logged, when nothing walkable comes of it.
    static std::unique_ptr<NavigationMesh> Bake(const NavigationGeometry& geometry,
                                                const NavigationSettings& settings);
    // Takes over `baked` (from a bake with `settings`); null, with the reason logged, when it is null or
    // cannot be searched.
    static std::unique_ptr<NavigationMesh> Create(DetourNavMeshPointer baked,
                                                  const NavigationSettings& settings);
    ~NavigationMesh();
    NavigationMesh(const NavigationMesh&) = delete;
    NavigationMesh& operator=(const NavigationMesh&) = delete;

    // The nearest point of the areas in `areaMask` within `maxDistance` of `position`; none when there is
    // none.
    std::optional<NavigationHit> SamplePosition(const glm::vec3& position, float maxDistance,
                                                int areaMask) const;
    // The path from the mesh under `from` to the walkable point nearest `to`.
    NavigationPath CalculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask) const;

    // The polygons from `startPolygon` (which holds `start`) towards the walkable point nearest `to`, and
    // where they end. Invalid when `to` is not within the destination search distance of the mesh.
    struct Route {
        NavigationPathStatus status = NavigationPathStatus::invalid;
        std::vector<dtPolyRef> polygons;
        glm::vec3 end{0};
    };
    Route FindRoute(dtPolyRef startPolygon, const glm::vec3& start, const glm::vec3& to,
                    const dtQueryFilter& filter) const;

    // The query filter that lets through the areas of `areaMask`.
    static dtQueryFilter FilterFor(int areaMask);

    dtNavMesh& Detour() const { return *mesh; }
    // Detour's corridor operations take the query object as mutable; it holds only scratch state.
    dtNavMeshQuery& Query() const { return *query; }
    const NavigationSettings& Settings() const { return settings; }

private:
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* query) const;
    };

    NavigationMesh(DetourNavMeshPointer mesh, const NavigationSettings& settings);

    DetourNavMeshPointer mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    NavigationSettings settings;
};

} // namespace floorbound
