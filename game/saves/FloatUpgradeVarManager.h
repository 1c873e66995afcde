/*
 * Binds the shared manager template to FloatUpgradeVar with float values, adds no initial data and
 * supplies the fallback type name.
 */
#pragma once

#include "game/saves/BaseUpgradeVarManager.h"
#include "game/saves/FloatUpgradeVar.h"

#include <string_view>

namespace floorbound {

class FloatUpgradeVarManager : public BaseUpgradeVarManager<FloatUpgradeVar, float> {
public:
    void InitializeData() override {}

protected:
    std::string_view FallbackTypeName() const override { return "System.Single"; }
};

} // namespace floorbound
