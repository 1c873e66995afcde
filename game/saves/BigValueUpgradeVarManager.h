/*
 * Binds the shared manager template to BigValueUpgradeVar with BigValue values, adds no initial
 * data and supplies the fallback type name.
 */
#pragma once

#include "game/saves/BaseUpgradeVarManager.h"
#include "game/saves/BigValueUpgradeVar.h"

#include <string_view>

namespace floorbound {

class BigValueUpgradeVarManager : public BaseUpgradeVarManager<BigValueUpgradeVar, BigValue> {
public:
    void InitializeData() override {}

protected:
    std::string_view FallbackTypeName() const override { return "BigValue"; }
};

} // namespace floorbound
