/*
 * Gives the draw list's shape and fill enums the text names used in content. Each overload is
 * chosen by the type of its unnamed argument and returns a constant array pairing values with
 * names.
 */
#pragma once

#include "engine/core/Fields.h"
#include "engine/render/InterfaceDrawList.h"

#include <array>

namespace floorbound {

// The content names of the draw list's shapes and fills, as images author them.
constexpr auto EnumEntries(InterfaceShape) {
    // Listed by hand: a new shape has no name until an entry is added here.
    return std::array{EnumEntry<InterfaceShape>{InterfaceShape::solid, "solid"},
                      EnumEntry<InterfaceShape>{InterfaceShape::roundedRectangle, "roundedRectangle"},
                      EnumEntry<InterfaceShape>{InterfaceShape::circle, "circle"},
                      EnumEntry<InterfaceShape>{InterfaceShape::ring, "ring"}};
}
constexpr auto EnumEntries(InterfaceFill) {
    return std::array{EnumEntry<InterfaceFill>{InterfaceFill::none, "none"},
                      EnumEntry<InterfaceFill>{InterfaceFill::horizontal, "horizontal"},
                      EnumEntry<InterfaceFill>{InterfaceFill::vertical, "vertical"},
                      EnumEntry<InterfaceFill>{InterfaceFill::radial, "radial"}};
}

} // namespace floorbound
