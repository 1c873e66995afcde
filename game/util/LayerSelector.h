#pragma once

#include "engine/content/FieldRules.h"

#include <cstdint>
#include <vector>

namespace floorbound {

// One physics layer, by number.
struct LayerSelector {
    int layer = 0;

    template <class Visitor> void Fields(Visitor& visit) { visit("layer", layer, InRange(0, 31)); }
};

// The union of the layers, as a mask for physics queries.
inline std::int32_t LayerMask(const std::vector<LayerSelector>& layers) {
    std::uint32_t mask = 0;
    for (const LayerSelector& selector : layers) {
        if (selector.layer >= 0 && selector.layer <= 31) {
            mask |= std::uint32_t{1} << selector.layer;
        }
    }
    return static_cast<std::int32_t>(mask);
}

} // namespace floorbound
