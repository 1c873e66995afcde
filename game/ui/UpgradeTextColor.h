#pragma once

#include "engine/core/Fields.h"
#include "game/upgrades/UpgradeRarity.h"

#include <glm/glm.hpp>

namespace floorbound {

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
