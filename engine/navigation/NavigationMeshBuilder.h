#pragma once

#include <memory>
#include <vector>

class dtNavMesh;

namespace floorbound {

class NavigationGeometry;
struct NavigationSettings;

struct DetourNavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using DetourNavMeshPointer = std::unique_ptr<dtNavMesh, DetourNavMeshDeleter>;

// Bakes the floors of `geometry`, less its obstacles and a margin of the agent radius around them and
// along open edges, into the one tile (in Detour's layout) of a mesh whose polygons are all area
// "Walkable". Empty, with the reason logged, when the settings cannot be used or nothing walkable is
// left. Keeps nothing of `geometry`.
std::vector<unsigned char> BakeDetourTile(const NavigationGeometry& geometry,
                                          const NavigationSettings& settings);
// A mesh of a copy of `tile`; null (logged unless `tile` is empty) when it does not load.
DetourNavMeshPointer LoadDetourNavMesh(const std::vector<unsigned char>& tile);
// LoadDetourNavMesh(BakeDetourTile(geometry, settings)).
DetourNavMeshPointer BuildDetourNavMesh(const NavigationGeometry& geometry,
                                        const NavigationSettings& settings);

} // namespace floorbound
