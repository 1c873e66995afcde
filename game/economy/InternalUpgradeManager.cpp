/*
 * Serves enemy-scaling curves by id and checks their labels at start-up. GetUpgrade goes straight
 * to the settings and does not consult the label cache, so a wrong label is logged without
 * changing which curve is used.
 */
#include "game/economy/InternalUpgradeManager.h"

#include "engine/core/DevLog.h"
#include "engine/scene/SceneObject.h"

#include <charconv>

namespace floorbound {

namespace {

// Static because GetUpgrade returns a reference that must outlive the call.
const InternalUpgradeSettings& NoSettings() {
    static const InternalUpgradeSettings none;
    return none;
}

} // namespace

void InternalUpgradeManager::OnInitialize() {
    if (!settings) {
        DevLog::LogError("InternalUpgradeManager on {0}: the game settings name no internalUpgradeSettings; "
                         "enemies are not scaled",
                         Object().Path());
    }
    CheckIDCache();
}

const MilestoneConfiguration& InternalUpgradeManager::GetUpgrade(InternalUpgradeID id) const {
    return (settings ? *settings : NoSettings()).GetUpgrade(id);
}

void InternalUpgradeManager::CheckIDCache() {
    // Without settings the cache stays unset, so a later initialisation that has them can still
    // build it.
    if (upgradeIDCache || !settings) {
        return;
    }
    const std::vector<MilestoneConfiguration>& curves = settings->internalMilestoneUpgrades;
    upgradeIDCache.emplace(curves.size(), InternalUpgradeID::EnemyHP);
    for (std::size_t index = 0; index < curves.size(); ++index) {
        if (const std::optional<InternalUpgradeID> id = ParseUpgradeID(curves[index].uniqueID)) {
            (*upgradeIDCache)[index] = *id;
        } else {
            DevLog::LogError("Found an invalid UpgradeID! Fix the Upgrade settings");
        }
    }
}

// Names are tried first, then numbers: "EnemyDamage" and "1" both give EnemyDamage.
std::optional<InternalUpgradeID> InternalUpgradeManager::ParseUpgradeID(std::string_view text) {
    InternalUpgradeID id{};
    if (EnumFromName(text, id)) {
        return id;
    }
    if (text.empty()) {
        return std::nullopt;
    }
    int value = -1;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The number must fill the whole text and belong to a named value: "1x" stops early and "7"
    // has no name, so both are refused.
    if (error != std::errc() || stop != end || EnumName(static_cast<InternalUpgradeID>(value)).empty()) {
        return std::nullopt;
    }
    return static_cast<InternalUpgradeID>(value);
}

} // namespace floorbound
