#pragma once

#include <memory>

class dtNavMesh;

namespace floorbound {

class NavigationGeometry;
struct NavigationSettings;

struct DetourNavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using DetourNavMeshPointer = std::unique_ptr<dtNavMesh, DetourNavMeshDeleter>;

// Bakes the floors of `geometry`, less its obstacles and a margin of the agent radius around them and
// along open edges, into a one-tile mesh whose polygons are all area "Walkable". Null, with the reason
// logged, when the settings cannot be used or nothing walkable is left. Keeps nothing of `geometry`.
DetourNavMeshPointer BuildDetourNavMesh(const NavigationGeometry& geometry,
                                        const NavigationSettings& settings);

} // namespace floorbound
