#pragma once

#include "game/numbers/BigValue.h"
#include "game/saves/BaseUpgradeVar.h"

#include <string>
#include <string_view>

namespace floorbound {

// A large-value variable: (base + iteration × increment) × Pow(multiply, iteration), all in large-value
// arithmetic. Each stored value element holds coreValue and coreExponent.
class BigValueUpgradeVar : public BaseUpgradeVar<BigValue> {
public:
    static constexpr std::string_view RecordName = "BigValueUpgradeVar";

    BigValueUpgradeVar() = default;
    explicit BigValueUpgradeVar(std::string uniqueID);
    BigValueUpgradeVar(std::string uniqueID, BigValue baseValue, BigValue incrementValue,
                       BigValue multiplyValue, int currentIteration = 0);

    BigValue GetIteration(int iterations) const override;
    void RecalculateCurrentValue() override;
};

} // namespace floorbound
