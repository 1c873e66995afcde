/*
 * Names the floor markers and lists each with its text for code that turns them into names.
 */
#pragma once

#include "engine/core/Fields.h"

#include <array>

namespace floorbound {

// What a floor of the progress strip is marked with.
enum class FloorIconType { Boss = 0, Player = 1, Upgrade = 2, Heal = 3, Treasure = 4 };

// The parameter is unnamed because its type alone selects this overload. The list is written by
// hand, so a new marker needs an entry here too.
constexpr auto EnumEntries(FloorIconType) {
    return std::array{EnumEntry<FloorIconType>{FloorIconType::Boss, "Boss"},
                      EnumEntry<FloorIconType>{FloorIconType::Player, "Player"},
                      EnumEntry<FloorIconType>{FloorIconType::Upgrade, "Upgrade"},
                      EnumEntry<FloorIconType>{FloorIconType::Heal, "Heal"},
                      EnumEntry<FloorIconType>{FloorIconType::Treasure, "Treasure"}};
}

} // namespace floorbound
