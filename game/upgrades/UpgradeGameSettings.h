#pragma once

#include "engine/core/Fields.h"
#include "game/upgrades/UpgradeRarity.h"

#include <map>
#include <string>
#include <vector>

namespace floorbound {

// The draw weight of one rarity.
struct UpgradeRarityChance {
    UpgradeRarity rarity = UpgradeRarity::Common;
    float weight = 0;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("rarity", rarity);
        visit("weight", weight);
    }
};

// How likely each rarity is to be offered: the gameplay settings' "upgradeGameSettings" record.
struct UpgradeGameSettings {
    // Authored, one entry per rarity.
    std::vector<UpgradeRarityChance> upgradeRarityChanges;
    // The same weights by rarity; rebuilt by RebuildRarityWeights once the record is loaded.
    std::map<UpgradeRarity, float> rarityWeights;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("upgradeRarityChanges", upgradeRarityChanges);
    }
    // A rarity listed twice, or a negative weight, is refused.
    template <class Check> void CheckFields(Check& check) const {
        std::map<UpgradeRarity, bool> seen;
        for (const UpgradeRarityChance& chance : upgradeRarityChanges) {
            if (!seen.emplace(chance.rarity, true).second) {
                check.Refuse("upgradeRarityChanges", "lists " + std::string(EnumName(chance.rarity)) +
                                                         " twice; give each rarity once");
            }
            if (!(chance.weight >= 0)) {
                check.Refuse("upgradeRarityChanges",
                             "gives " + std::string(EnumName(chance.rarity)) + " a negative weight");
            }
        }
    }

    void RebuildRarityWeights();
    // The weight of `rarity`; 0, with the error logged, when the settings give it none.
    float GetWeight(UpgradeRarity rarity) const;
};

} // namespace floorbound
