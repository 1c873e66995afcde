#pragma once

#include "engine/core/Fields.h"
#include "engine/ui/InterfaceShapeNames.h"

#include <glm/glm.hpp>

#include <string>

namespace floorbound {

// The picture of an upgrade, drawn from the interface's own shapes: a coloured backdrop and a symbol
// (one or two characters of the interface font) on it.
struct UpgradeIcon {
    InterfaceShape shape = InterfaceShape::circle;
    glm::vec4 color{1, 1, 1, 1};
    std::string symbol;
    glm::vec4 symbolColor{1, 1, 1, 1};

    template <class Visitor> void Fields(Visitor& visit) {
        visit("shape", shape);
        visit("color", color);
        visit("symbol", symbol);
        visit("symbolColor", symbolColor);
    }
};

} // namespace floorbound
