#pragma once

#include <glm/glm.hpp>

namespace floorbound {

// An axis-aligned rectangle, minimum corner bottom-left (y grows upwards).
struct InterfaceRect {
    glm::vec2 minimum{0, 0};
    glm::vec2 maximum{0, 0};

    glm::vec2 Size() const { return maximum - minimum; }
    glm::vec2 Center() const { return (minimum + maximum) * 0.5f; }
    float Width() const { return maximum.x - minimum.x; }
    float Height() const { return maximum.y - minimum.y; }
    // Half-open, so a point on the edge two neighbours share belongs to one of them only.
    bool Contains(glm::vec2 point) const {
        return point.x >= minimum.x && point.x < maximum.x && point.y >= minimum.y && point.y < maximum.y;
    }
    bool operator==(const InterfaceRect&) const = default;
};

} // namespace floorbound
