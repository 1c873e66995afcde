/*
 * Indexes the authored rarity chances in a map for weight lookups; edits to the list reach
 * GetWeight only after RebuildRarityWeights runs again.
 */
#include "game/upgrades/UpgradeGameSettings.h"

#include "engine/core/DevLog.h"

namespace floorbound {

void UpgradeGameSettings::RebuildRarityWeights() {
    rarityWeights.clear();
    for (const UpgradeRarityChance& chance : upgradeRarityChanges) {
        // try_emplace keeps the first entry if a rarity is listed twice.
        rarityWeights.try_emplace(chance.rarity, chance.weight);
    }
}

float UpgradeGameSettings::GetWeight(UpgradeRarity rarity) const {
    const auto found = rarityWeights.find(rarity);
    if (found == rarityWeights.end()) {
        DevLog::LogError("There is no chance set for rarity:" + std::string(EnumName(rarity)) +
                         " please ad a chance for this in the GameSettings, or change the rarity type of "
                         "this object.");
        return 0;
    }
    return found->second;
}

} // namespace floorbound
