/*
 * Keeps baked navigation tiles in memory and finds them by the full content of what they were
 * baked from. A request is flattened into 32-bit words, hashed, and compared with the kept entries
 * in turn. A match moves to the front of the list and is loaded again from its bytes; otherwise
 * the tile is baked, loaded and put in front. List order thus records recent use and decides what
 * is dropped at capacity.
 */
#include "engine/navigation/NavigationMeshCache.h"

#include <algorithm>
#include <bit>
#include <type_traits>

namespace floorbound {

namespace {

// Words of every value the bake reads, bit for bit: -0 and 0 differ, which costs at most a bake.
class KeyWriter {
public:
    void Add(float value) { words.push_back(std::bit_cast<std::uint32_t>(value)); }
    void Add(int value) { words.push_back(std::bit_cast<std::uint32_t>(value)); }
    void Add(const glm::vec3& value) {
        Add(value.x);
        Add(value.y);
        Add(value.z);
    }
    void Add(const glm::quat& value) {
        Add(value.w);
        Add(value.x);
        Add(value.y);
        Add(value.z);
    }
    // Every authored setting goes in, so one added later for the bake cannot be forgotten here.
    template <class Value, class Rule>
    void operator()(const char* /*name*/, Value& value, const Rule& /*rule*/) {
        static_assert(std::is_same_v<Value, float> || std::is_same_v<Value, int>,
                      "a navigation setting the mesh cache cannot key by");
        Add(value);
    }

    std::vector<std::uint32_t> words;
};

std::vector<std::uint32_t> KeyOf(const NavigationGeometry& geometry, const NavigationSettings& settings) {
    KeyWriter writer;
    // Three words per vertex and ten per box (size 3, position 3, rotation 4); the 16 covers nine
    // settings and two counts. Six vertices and one box reserve 44 words and use 39.
    writer.words.reserve(16 + geometry.FloorVertices().size() * 3 + geometry.ObstacleBoxes().size() * 10);
    NavigationSettings copy = settings;
    copy.Fields(writer);
    // The counts keep a floor triangle from reading as part of an obstacle.
    writer.Add(static_cast<int>(geometry.FloorVertices().size()));
    for (const glm::vec3& vertex : geometry.FloorVertices()) {
        writer.Add(vertex);
    }
    writer.Add(static_cast<int>(geometry.ObstacleBoxes().size()));
    for (const NavigationObstacleBox& box : geometry.ObstacleBoxes()) {
        writer.Add(box.size);
        writer.Add(box.position);
        writer.Add(box.rotation);
    }
    return std::move(writer.words);
}

// FNV-1a over the words.
std::uint64_t HashOf(const std::vector<std::uint32_t>& key) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const std::uint32_t word : key) {
        // Mixes in a whole word per step, not a byte, and wraps modulo 2^64.
        hash = (hash ^ word) * 1099511628211ull;
    }
    return hash;
}

} // namespace

DetourNavMeshPointer NavigationMeshCache::Bake(const NavigationGeometry& geometry,
                                               const NavigationSettings& settings) {
    std::vector<std::uint32_t> key = KeyOf(geometry, settings);
    const std::uint64_t hash = HashOf(key);
    // The cheap hash test comes first; the key comparison decides, so a collision cannot return
    // another geometry's mesh.
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& entry) {
        return entry.hash == hash && entry.key == key;
    });
    if (found != entries.end()) {
        ++hits;
        // Relinks the node without copying it, which makes the match entries.front().
        entries.splice(entries.begin(), entries, found);
        return LoadDetourNavMesh(entries.front().tile);
    }
    ++misses;
    std::vector<unsigned char> tile = BakeDetourTile(geometry, settings);
    if (tile.empty()) {
        return nullptr;
    }
    DetourNavMeshPointer mesh = LoadDetourNavMesh(tile);
    if (!mesh) {
        return nullptr;
    }
    // Reached only once the new mesh has loaded, so a failed bake evicts nothing.
    if (entries.size() >= capacity) {
        entries.pop_back();
    }
    entries.push_front(Entry{hash, std::move(key), std::move(tile)});
    return mesh;
}

} // namespace floorbound
