/*
 * Binds the shared manager template to LongUpgradeVar with 64-bit integer values, adds no initial
 * data and supplies the fallback type name.
 */
#pragma once

#include "game/saves/BaseUpgradeVarManager.h"
#include "game/saves/LongUpgradeVar.h"

#include <cstdint>
#include <string_view>

namespace floorbound {

class LongValueUpgradeVarManager : public BaseUpgradeVarManager<LongUpgradeVar, std::int64_t> {
public:
    void InitializeData() override {}

protected:
    std::string_view FallbackTypeName() const override { return "System.Int64"; }
};

} // namespace floorbound
