#pragma once

#include "engine/navigation/NavigationGeometry.h"
#include "engine/navigation/NavigationMeshBuilder.h"
#include "engine/navigation/NavigationSettings.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <vector>

namespace floorbound {

// The baked meshes of the geometries baked lately, so that a room built again from the same template
// in the same place reuses its mesh instead of baking it anew. A mesh is found by everything the bake
// reads (the floor triangles, the obstacle boxes and the bake settings, compared bit for bit), never by
// a name: any change to a room's floors, obstacles or their places, or to the settings, bakes afresh.
class NavigationMeshCache {
public:
    // Meshes kept; the one used longest ago makes way for a new one.
    static constexpr std::size_t capacity = 32;

    // A mesh baked from `geometry` with `settings`: a copy of the kept one when the same were baked
    // before, else a fresh bake, which is kept. Null, with the reason logged, when the bake fails;
    // failures are not kept. The caller owns the result.
    DetourNavMeshPointer Bake(const NavigationGeometry& geometry, const NavigationSettings& settings);

    std::size_t Size() const { return entries.size(); }
    // Bakes done and bakes saved since the cache was made.
    int Misses() const { return misses; }
    int Hits() const { return hits; }

private:
    struct Entry {
        std::uint64_t hash = 0;
        // What the bake read, as raw words: the key itself, so that equal hashes are told apart.
        std::vector<std::uint32_t> key;
        // The mesh's one tile as Detour serialises it.
        std::vector<unsigned char> tile;
    };

    // In the order last used, most recent first.
    std::list<Entry> entries;
    int misses = 0;
    int hits = 0;
};

} // namespace floorbound
