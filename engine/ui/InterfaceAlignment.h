#pragma once

#include "engine/core/Fields.h"

#include <glm/glm.hpp>

#include <array>

namespace floorbound {

// Where content sits inside a rectangle: text in a label, children in a layout group.
enum class InterfaceAlignment {
    upperLeft,
    upperCenter,
    upperRight,
    middleLeft,
    middleCenter,
    middleRight,
    lowerLeft,
    lowerCenter,
    lowerRight
};
constexpr auto EnumEntries(InterfaceAlignment) {
    using enum InterfaceAlignment;
    return std::array{EnumEntry<InterfaceAlignment>{upperLeft, "upperLeft"},
                      EnumEntry<InterfaceAlignment>{upperCenter, "upperCenter"},
                      EnumEntry<InterfaceAlignment>{upperRight, "upperRight"},
                      EnumEntry<InterfaceAlignment>{middleLeft, "middleLeft"},
                      EnumEntry<InterfaceAlignment>{middleCenter, "middleCenter"},
                      EnumEntry<InterfaceAlignment>{middleRight, "middleRight"},
                      EnumEntry<InterfaceAlignment>{lowerLeft, "lowerLeft"},
                      EnumEntry<InterfaceAlignment>{lowerCenter, "lowerCenter"},
                      EnumEntry<InterfaceAlignment>{lowerRight, "lowerRight"}};
}

// The alignment as fractions of the free space: x 0 left .. 1 right, y 0 bottom .. 1 top.
constexpr glm::vec2 AlignmentFraction(InterfaceAlignment alignment) {
    const int index = static_cast<int>(alignment);
    return {static_cast<float>(index % 3) * 0.5f, 1.0f - static_cast<float>(index / 3) * 0.5f};
}

} // namespace floorbound
