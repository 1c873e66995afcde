#pragma once

#include "engine/core/Fields.h"

#include <glm/glm.hpp>

#include <array>

namespace floorbound {

// The outline of a billboard: a full square, a circle with a crisp edge, or a round spot that fades
// out from its centre (smoke, glows, shadows).
enum class BillboardShape { square, circle, softCircle };

constexpr auto EnumEntries(BillboardShape) {
    return std::array{EnumEntry<BillboardShape>{BillboardShape::square, "square"},
                      EnumEntry<BillboardShape>{BillboardShape::circle, "circle"},
                      EnumEntry<BillboardShape>{BillboardShape::softCircle, "softCircle"}};
}

// One camera-facing quad in world space (a particle, a glow), blended over the scene.
struct Billboard {
    glm::vec3 position{0, 0, 0};
    glm::vec2 size{1, 1}; // world units, width and height
    glm::vec4 colour{1, 1, 1, 1};
    float rotation = 0; // radians, anticlockwise as seen on screen
    BillboardShape shape = BillboardShape::circle;
};

} // namespace floorbound
