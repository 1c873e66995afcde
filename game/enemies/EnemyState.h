#pragma once

#include "engine/core/Fields.h"

#include <array>
#include <cstdint>

namespace floorbound {

// The three behaviour states of an enemy; the values are part of the authored data.
enum class EnemyState : std::int32_t { idle = 0, walking = 1, attacking = 2 };

constexpr auto EnumEntries(EnemyState) {
    return std::array{EnumEntry<EnemyState>{EnemyState::idle, "idle"},
                      EnumEntry<EnemyState>{EnemyState::walking, "walking"},
                      EnumEntry<EnemyState>{EnemyState::attacking, "attacking"}};
}

} // namespace floorbound
