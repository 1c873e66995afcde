#pragma once

#include "game/economy/PermanentUpgradeType.h"
#include "game/persistence/SerializableDictionary.h"

#include <cstdint>
#include <string_view>

namespace floorbound {

// The element name of a kind written on its own (a key of the levels map); stored files depend on it.
constexpr std::string_view RecordName(PermanentUpgradeType) {
    return "PermanentUpgradeType";
}

// The stored permanent upgrades: the level of each kind and how many levels were bought in all, which
// drives the price of the next one.
struct PermanentUpgradeSave {
    static constexpr std::string_view RecordName = "PermanentUpgradeSave";

    SerializableDictionary<PermanentUpgradeType, int> permanentUpgrades;
    std::int32_t upgraded = 0;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("permanentUpgrades", permanentUpgrades);
        visit("upgraded", upgraded);
    }
};

} // namespace floorbound
