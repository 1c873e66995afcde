#pragma once

#include "engine/core/Fields.h"

#include <array>

namespace floorbound {

// The stores a snapshot copies from, by their index in the save-slot store list.
enum class SaveDevices { Preferences = 0, SaveGame = 1 };
constexpr auto EnumEntries(SaveDevices) {
    return std::array{EnumEntry<SaveDevices>{SaveDevices::Preferences, "Preferences"},
                      EnumEntry<SaveDevices>{SaveDevices::SaveGame, "SaveGame"}};
}

} // namespace floorbound
