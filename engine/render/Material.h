#pragma once

#include <glm/glm.hpp>

namespace floorbound {

// How a mesh looks: a value, so swapping one in (a hit flash, a death material) and putting the old one
// back is an assignment. Colours are linear 0..1.
struct Material {
    // An alpha below 1 draws the mesh blended, after every opaque one (ground markers).
    glm::vec4 baseColour{1, 1, 1, 1};
    // Added after lighting, so a hit flash shows even on faces turned away from the light.
    glm::vec3 emissive{0, 0, 0};
    // Shows the base colour as it is, without light (markers, glows).
    bool unlit = false;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("baseColour", baseColour);
        visit("emissive", emissive);
        visit("unlit", unlit);
    }

    bool IsTransparent() const { return baseColour.a < 1; }
    bool operator==(const Material&) const = default;
};

} // namespace floorbound
