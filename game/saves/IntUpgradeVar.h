/*
 * Fixes the whole-number template to 32 bits, adding only constructors and a record name.
 */
#pragma once

#include "game/saves/WholeNumberUpgradeVar.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace floorbound {

// A 32-bit whole-number variable (see WholeNumberUpgradeVar for its formula).
class IntUpgradeVar : public WholeNumberUpgradeVar<std::int32_t> {
public:
    // ManagedVar reuses this as its own record name.
    static constexpr std::string_view RecordName = "IntUpgradeVar";

    // ManagedVar default-constructs its variable through this.
    IntUpgradeVar() = default;
    explicit IntUpgradeVar(std::string uniqueID);
    IntUpgradeVar(std::string uniqueID, std::int32_t baseValue, std::int32_t incrementValue,
                  std::int32_t multiplyValue, int currentIteration = 0);
};

} // namespace floorbound
