#pragma once

#include "engine/core/Fields.h"

#include <array>

namespace floorbound {

// What a hard-currency flow was for, in the analytics reports of its sources and sinks.
enum class ResourceItemType {
    Reroll = 0,
    Lootbox = 1,
    Daily = 2,
    Loot = 3,
    IAP = 4,
    AutoMerge = 5,
    Upgrades = 6
};

constexpr auto EnumEntries(ResourceItemType) {
    using enum ResourceItemType;
    return std::array{
        EnumEntry<ResourceItemType>{Reroll, "Reroll"},
        EnumEntry<ResourceItemType>{Lootbox, "Lootbox"},
        EnumEntry<ResourceItemType>{Daily, "Daily"},
        EnumEntry<ResourceItemType>{Loot, "Loot"},
        EnumEntry<ResourceItemType>{IAP, "IAP"},
        EnumEntry<ResourceItemType>{AutoMerge, "AutoMerge"},
        EnumEntry<ResourceItemType>{Upgrades, "Upgrades"},
    };
}

} // namespace floorbound
