#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace floorbound {

// Pixels of an interface image (RGBA, 8 bits a channel, rows from the top). `version` grows whenever
// the pixels change, so the renderer knows when to upload them again.
struct InterfaceImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::uint64_t version = 0;
};

enum class InterfaceShape { solid, roundedRectangle, circle, ring };
enum class InterfaceFill { none, horizontal, vertical, radial };

// One rectangle of the interface as the renderer draws it, in drawable pixels with the origin at the
// bottom-left corner (the same space as pointer positions).
struct InterfaceQuad {
    glm::vec2 minimum{0, 0};
    glm::vec2 maximum{0, 0};
    glm::vec4 colour{1, 1, 1, 1};
    InterfaceShape shape = InterfaceShape::solid;
    float cornerRadius = 0;  // pixels, rounded rectangles
    float ringThickness = 0; // pixels, rings
    InterfaceFill fill = InterfaceFill::none;
    float fillAmount = 1; // 0..1 of the fill direction that is drawn
    bool fillFromEnd = false;
    // Optional image multiplied with the colour (text labels are images); uv in 0..1, v from the top.
    std::shared_ptr<const InterfaceImage> image;
    glm::vec2 uvMinimum{0, 0};
    glm::vec2 uvMaximum{1, 1};
    // Pixels outside this rectangle are not drawn (masks, scroll areas); empty means no clip.
    glm::vec2 clipMinimum{0, 0};
    glm::vec2 clipMaximum{0, 0};
};

// What the interface draws this frame, back to front. Filled by the interface layer after the late
// hooks, drawn by the renderer over the world.
struct InterfaceDrawList {
    std::vector<InterfaceQuad> quads;
    void Clear() { quads.clear(); }
};

} // namespace floorbound
