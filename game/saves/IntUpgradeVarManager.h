/*
 * Binds the shared manager template to IntUpgradeVar with 32-bit integer values, adds no initial
 * data and supplies the fallback type name.
 */
#pragma once

#include "game/saves/BaseUpgradeVarManager.h"
#include "game/saves/IntUpgradeVar.h"

#include <cstdint>
#include <string_view>

namespace floorbound {

class IntUpgradeVarManager : public BaseUpgradeVarManager<IntUpgradeVar, std::int32_t> {
public:
    void InitializeData() override {}

protected:
    std::string_view FallbackTypeName() const override { return "System.Int32"; }
};

} // namespace floorbound
