#pragma once

#include "engine/core/Fields.h"

#include <array>

namespace floorbound {

// How rare an in-run upgrade is: its draw weight comes from its rarity, and the panel and the heads-up
// display colour it by it.
enum class UpgradeRarity { Common = 0, Rare = 1, Epic = 2, Legendary = 3 };

constexpr auto EnumEntries(UpgradeRarity) {
    return std::array{EnumEntry<UpgradeRarity>{UpgradeRarity::Common, "Common"},
                      EnumEntry<UpgradeRarity>{UpgradeRarity::Rare, "Rare"},
                      EnumEntry<UpgradeRarity>{UpgradeRarity::Epic, "Epic"},
                      EnumEntry<UpgradeRarity>{UpgradeRarity::Legendary, "Legendary"}};
}

// What a chosen upgrade improves: the weapon's modifiers or the character.
enum class UpgradeType {
    Projectile = 0,
    PlayerHealth = 1,
    PlayerHeal = 2,
    PlayerLifesteal = 3,
    PlayerCoinBoost = 4,
    SecondChance = 5
};

constexpr auto EnumEntries(UpgradeType) {
    return std::array{EnumEntry<UpgradeType>{UpgradeType::Projectile, "Projectile"},
                      EnumEntry<UpgradeType>{UpgradeType::PlayerHealth, "PlayerHealth"},
                      EnumEntry<UpgradeType>{UpgradeType::PlayerHeal, "PlayerHeal"},
                      EnumEntry<UpgradeType>{UpgradeType::PlayerLifesteal, "PlayerLifesteal"},
                      EnumEntry<UpgradeType>{UpgradeType::PlayerCoinBoost, "PlayerCoinBoost"},
                      EnumEntry<UpgradeType>{UpgradeType::SecondChance, "SecondChance"}};
}

} // namespace floorbound
