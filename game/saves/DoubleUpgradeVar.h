/*
 * Declares the double variant of the upgrade variables: the base holds the inputs, this class the
 * formula.
 */
#pragma once

#include "game/saves/BaseUpgradeVar.h"

#include <string>
#include <string_view>

namespace floorbound {

// A double-precision variable: (base + increment × iteration) × multiply ^ iteration.
class DoubleUpgradeVar : public BaseUpgradeVar<double> {
public:
    // ManagedVar reuses this as its own record name.
    static constexpr std::string_view RecordName = "DoubleUpgradeVar";

    // ManagedVar's default constructor needs this to make a variable before it reads a record into
    // it.
    DoubleUpgradeVar() = default;
    explicit DoubleUpgradeVar(std::string uniqueID);
    DoubleUpgradeVar(std::string uniqueID, double baseValue, double incrementValue, double multiplyValue,
                     int currentIteration = 0);

    double GetIteration(int iterations) const override;
    void RecalculateCurrentValue() override;
};

} // namespace floorbound
