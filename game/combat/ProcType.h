#pragma once

#include "engine/core/Fields.h"

#include <array>
#include <cstdint>

namespace floorbound {

// How a chance-based modifier decides to trigger: by a chance per decision, or after a count of shots.
// The values are part of the authored data.
enum class ProcType : std::int32_t { Percentage = 0, Shots = 1 };

constexpr auto EnumEntries(ProcType) {
    return std::array{EnumEntry<ProcType>{ProcType::Percentage, "Percentage"},
                      EnumEntry<ProcType>{ProcType::Shots, "Shots"}};
}

} // namespace floorbound
