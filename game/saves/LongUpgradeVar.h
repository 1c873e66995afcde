/*
 * Fixes the whole-number template to 64 bits, adding only constructors and a record name.
 */
#pragma once

#include "game/saves/WholeNumberUpgradeVar.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace floorbound {

// A 64-bit whole-number variable (see WholeNumberUpgradeVar for its formula).
class LongUpgradeVar : public WholeNumberUpgradeVar<std::int64_t> {
public:
    // ManagedVar reuses this as its own record name.
    static constexpr std::string_view RecordName = "LongUpgradeVar";

    // ManagedVar default-constructs its variable through this.
    LongUpgradeVar() = default;
    explicit LongUpgradeVar(std::string uniqueID);
    LongUpgradeVar(std::string uniqueID, std::int64_t baseValue, std::int64_t incrementValue,
                   std::int64_t multiplyValue, int currentIteration = 0);
};

} // namespace floorbound
