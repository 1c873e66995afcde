/*
 * Works out the colour a graphic draws with, and lets the whole rectangle catch the pointer unless
 * a subclass overrides that.
 */
#include "engine/ui/Graphic.h"

namespace floorbound {

glm::vec4 Graphic::DrawColour(const GraphicDrawContext& context) const {
    glm::vec4 colour = color * tint;
    colour.a *= context.groupAlpha;
    return glm::clamp(colour, glm::vec4(0), glm::vec4(1));
}

bool Graphic::CatchesPoint(const RectTransform& /*rect*/, glm::vec2 /*screenPoint*/) const {
    return true;
}

} // namespace floorbound
