#pragma once

#include "engine/content/ContentReferences.h"
#include "game/behaviours/GameBehaviour.h"
#include "game/economy/InternalUpgradeSettings.h"

#include <optional>
#include <string_view>
#include <vector>

namespace floorbound {

// Enemy scaling: hands out the health, damage and spawn-rate curves and, when the game starts, checks
// that each curve is labelled with the name of an id.
class InternalUpgradeManager : public GameBehaviour {
public:
    // Run-time state.
    // The curves by id: the game settings' own, handed by the game controller before each
    // initialisation.
    SettingsRef<InternalUpgradeSettings> settings;
    // The id each curve's label names, position by position; built once, on the first initialisation.
    std::optional<std::vector<InternalUpgradeID>> upgradeIDCache;

    void OnInitialize() override;
    // The curve of `id`; without settings, one that is 1 at every level.
    const MilestoneConfiguration& GetUpgrade(InternalUpgradeID id) const;
    // Builds the id cache unless it exists. A label that names no id is logged as an error and leaves
    // its entry at EnemyHP; the curve is still used for the id of its position.
    void CheckIDCache();

    // The id a curve's label names: the exact, case-sensitive name, or the decimal number of a value.
    static std::optional<InternalUpgradeID> ParseUpgradeID(std::string_view text);
};

} // namespace floorbound
