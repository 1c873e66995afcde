#pragma once

#include "game/saves/BaseUpgradeVar.h"

#include <string>
#include <string_view>

namespace floorbound {

// A single-precision variable: multiply ^ iteration × (base + increment × iteration), every step in
// single precision.
class FloatUpgradeVar : public BaseUpgradeVar<float> {
public:
    static constexpr std::string_view RecordName = "FloatUpgradeVar";

    FloatUpgradeVar() = default;
    explicit FloatUpgradeVar(std::string uniqueID);
    FloatUpgradeVar(std::string uniqueID, float baseValue, float incrementValue, float multiplyValue,
                    int currentIteration = 0);

    float GetIteration(int iterations) const override;
    void RecalculateCurrentValue() override;
};

} // namespace floorbound
