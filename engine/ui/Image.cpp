/*
 * Turns an image into one quad for the draw list and decides which points of its shape catch the
 * pointer. Both work on the element's rectangle in screen pixels, with corner radius and ring
 * thickness scaled to match, so that the area hit follows the shape drawn. The partial fill plays
 * no part in the hit test.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace floorbound {

namespace {

// Pixels on the screen for a length in the element's own units (the smaller scale, for round shapes).
float ScreenLength(const RectTransform& rect, float length) {
    const glm::vec2 scale = glm::abs(rect.ScreenScale());
    return length * std::min(scale.x, scale.y);
}

bool InsideEllipse(glm::vec2 offset, glm::vec2 half) {
    if (half.x <= 0 || half.y <= 0) {
        return false;
    }
    const glm::vec2 scaled = offset / half;
    return glm::dot(scaled, scaled) <= 1;
}

} // namespace

void Image::AppendQuads(const RectTransform& rect, const GraphicDrawContext& context,
                        InterfaceDrawList& list) {
    const InterfaceRect screen = rect.ScreenRect();
    const glm::vec4 colour = DrawColour(context);
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (colour.a <= 0 || screen.Width() <= 0 || screen.Height() <= 0 ||
        (fillMethod != InterfaceFill::none && amount <= 0)) {
        return;
    }
    InterfaceQuad quad;
    quad.minimum = screen.minimum;
    quad.maximum = screen.maximum;
    quad.colour = colour;
    quad.shape = shape;
    quad.cornerRadius = ScreenLength(rect, cornerRadius);
    quad.ringThickness = ScreenLength(rect, ringThickness);
    quad.fill = fillMethod;
    quad.fillAmount = amount;
    quad.fillFromEnd = fillFromEnd;
    list.quads.push_back(std::move(quad));
}

bool Image::CatchesPoint(const RectTransform& rect, glm::vec2 screenPoint) const {
    if (alphaHitThreshold <= 0) {
        return true;
    }
    const InterfaceRect screen = rect.ScreenRect();
    const glm::vec2 half = screen.Size() * 0.5f;
    const glm::vec2 offset = screenPoint - screen.Center();
    bool covered = true;
    switch (shape) {
    case InterfaceShape::solid:
        break;
    case InterfaceShape::roundedRectangle: {
        // The radius is cut to the half size, so a large one gives a pill shape. With half (50,
        // 20), radius 10 and offset (48, 18), the point lies (8, 8) past the inner corner; that is
        // 11.3 away, so it misses.
        const float radius = std::min({ScreenLength(rect, cornerRadius), half.x, half.y});
        const glm::vec2 corner = glm::max(glm::abs(offset) - (half - radius), glm::vec2(0));
        covered = glm::length(corner) <= radius;
        break;
    }
    case InterfaceShape::circle:
        covered = InsideEllipse(offset, half);
        break;
    case InterfaceShape::ring: {
        const float thickness = ScreenLength(rect, ringThickness);
        // When the thickness reaches the half size, the inner ellipse is empty and the ring has no
        // hole.
        covered = InsideEllipse(offset, half) && !InsideEllipse(offset, half - thickness);
        break;
    }
    }
    // Only the graphic's own alpha counts here, without tint or group alpha.
    return (covered ? color.a : 0) >= alphaHitThreshold;
}

} // namespace floorbound
