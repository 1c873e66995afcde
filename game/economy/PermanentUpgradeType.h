#pragma once

#include "engine/core/Event.h"
#include "engine/core/Fields.h"

#include <array>

namespace floorbound {

// The four kinds of permanent upgrade bought between runs.
enum class PermanentUpgradeType { Health = 0, Damage = 1, FireRate = 2, Coins = 3 };

constexpr auto EnumEntries(PermanentUpgradeType) {
    return std::array{EnumEntry<PermanentUpgradeType>{PermanentUpgradeType::Health, "Health"},
                      EnumEntry<PermanentUpgradeType>{PermanentUpgradeType::Damage, "Damage"},
                      EnumEntry<PermanentUpgradeType>{PermanentUpgradeType::FireRate, "FireRate"},
                      EnumEntry<PermanentUpgradeType>{PermanentUpgradeType::Coins, "Coins"}};
}

// Raised with a kind, its level and the value that level gives.
using PermanentUpgradeEvent = Event<PermanentUpgradeType, int, int>;

} // namespace floorbound
