#pragma once

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace floorbound {

struct ContentContext;

// The 32 physics layers: their names and which pairs of layers collide. Layer numbers are those of
// SceneObject::Layer(); a layer mask has bit n set for layer n (layer 31 is the sign bit).
//
// Authored as a list of the layers that need a name or pass through others; every other pair collides:
//   "layers": [{"number": 8, "name": "PlayerProjectiles", "ignores": ["PlayerProjectiles", 11]},
//              {"number": 12, "name": "Enemies"}]
// An "ignores" entry is a layer name from the same list or a layer number; the matrix is symmetric, so
// naming a pair on either side is enough.
class PhysicsLayers {
public:
    static constexpr int count = 32;
    static constexpr std::int32_t allLayers = -1;

    // Every layer collides with every layer; no layer has a name.
    PhysicsLayers();

    // The number of the layer with that name, or -1 when no layer has it.
    int NameToLayer(std::string_view name) const;
    // The layer's name; empty when it has none or the number is not a layer.
    std::string_view LayerToName(int layer) const;
    // The mask of the named layers; names no layer has add nothing.
    std::int32_t GetMask(std::initializer_list<std::string_view> names) const;

    // Whether bodies on the two layers collide (and triggers on them touch). False for numbers outside 0..31.
    bool Collide(int first, int second) const;
    // The layers that `layer` collides with, as a mask; 0 for a number outside 0..31.
    std::int32_t CollisionMask(int layer) const;

    // Names a layer (an empty name removes it); numbers outside 0..31 are ignored.
    void SetName(int layer, std::string name);
    // Makes the two layers pass through each other (or collide again); numbers outside 0..31 are ignored.
    void IgnoreCollision(int first, int second, bool ignore = true);

private:
    std::array<std::string, count> names;
    std::array<std::uint32_t, count> masks;
};

// Content form of the layer list above; errors name the file and the entry's field.
void ReadContentValue(const nlohmann::json& value, PhysicsLayers& layers, ContentContext& context,
                      const std::string& fieldPath);

} // namespace floorbound
