#pragma once

#include "engine/core/Fields.h"

#include <glm/glm.hpp>

#include <array>

namespace floorbound {

// How rare an in-run upgrade is; its title is coloured by it.
enum class UpgradeRarity { Common = 0, Rare = 1, Epic = 2, Legendary = 3 };

constexpr auto EnumEntries(UpgradeRarity) {
    return std::array{EnumEntry<UpgradeRarity>{UpgradeRarity::Common, "Common"},
                      EnumEntry<UpgradeRarity>{UpgradeRarity::Rare, "Rare"},
                      EnumEntry<UpgradeRarity>{UpgradeRarity::Epic, "Epic"},
                      EnumEntry<UpgradeRarity>{UpgradeRarity::Legendary, "Legendary"}};
}

// The text colour of one rarity.
struct UpgradeTextColor {
    UpgradeRarity rarity = UpgradeRarity::Common;
    glm::vec4 textColor{1, 1, 1, 1};

    template <class Visitor> void Fields(Visitor& visit) {
        visit("rarity", rarity);
        visit("textColor", textColor);
    }
};

} // namespace floorbound
