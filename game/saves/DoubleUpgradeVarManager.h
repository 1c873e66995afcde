/*
 * Binds the shared manager template to DoubleUpgradeVar with double values, adds no initial data
 * and supplies the fallback type name.
 */
#pragma once

#include "game/saves/BaseUpgradeVarManager.h"
#include "game/saves/DoubleUpgradeVar.h"

#include <string_view>

namespace floorbound {

class DoubleUpgradeVarManager : public BaseUpgradeVarManager<DoubleUpgradeVar, double> {
public:
    void InitializeData() override {}

protected:
    std::string_view FallbackTypeName() const override { return "System.Double"; }
};

} // namespace floorbound
