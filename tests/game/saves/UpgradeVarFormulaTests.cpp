/*
 * Pins down the arithmetic of the upgrade variables: (base + increment × current iteration) ×
 * multiplier^power. CurrentValue takes the current iteration as the power, while GetIteration
 * takes another power and leaves the linear part where it is. Tables of cases go through
 * ExpectFormula for int, long, float and double; large values, powers that do not fit and listener
 * calls have tests of their own.
 */
#include "engine/core/EngineLog.h"
#include "game/saves/BigValueUpgradeVar.h"
#include "game/saves/DoubleUpgradeVar.h"
#include "game/saves/FloatUpgradeVar.h"
#include "game/saves/IntUpgradeVar.h"
#include "game/saves/LongUpgradeVar.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace floorbound {
namespace {

// The current value at each iteration from 0 on, and GetIteration(power) at the last of them.
template <class Variable> struct FormulaCase {
    const char* description;
    Variable variable;
    std::vector<typename Variable::Value> values;
    int power;
    typename Variable::Value atPower;
};

// Steps a variable through iterations 0, 1, 2 and so on, then calls GetIteration while it still
// stands at the last one. The length of values therefore decides the linear part of atPower: with
// three values it is base + 2 × increment.
template <class Variable> void ExpectFormula(std::initializer_list<FormulaCase<Variable>> cases) {
    // Elements of an initializer_list are const, so each case is copied before SetIteration
    // changes its variable.
    for (FormulaCase<Variable> testCase : cases) {
        for (std::size_t iteration = 0; iteration < testCase.values.size(); ++iteration) {
            testCase.variable.SetIteration(static_cast<int>(iteration));
            EXPECT_EQ(testCase.variable.CurrentValue(), testCase.values[iteration])
                << testCase.description << " at iteration " << iteration;
        }
        EXPECT_EQ(testCase.variable.GetIteration(testCase.power), testCase.atPower) << testCase.description;
    }
}

TEST(UpgradeVarFormula, WholeNumbersTakeTheExactPowerAndWrapTheRest) {
    constexpr std::int32_t intMax = std::numeric_limits<std::int32_t>::max();
    ExpectFormula<IntUpgradeVar>({
        // The linear part stays at the current iteration (2: 10 + 5 × 2); only the power moves.
        {"base 10, increment 5, multiplier 2", IntUpgradeVar("damage", 10, 5, 2), {10, 30, 80}, 3, 160},
        {"multiplier 1 grows linearly", IntUpgradeVar("hp", 100, 25, 1), {100, 125, 150}, 1000000, 150},
        {"a negative multiplier alternates", IntUpgradeVar("sign", 1, 0, -3), {1, -3, 9}, 3, -27},
        {"the linear part wraps",
         IntUpgradeVar("wrap", intMax, 1, 1),
         {intMax, std::numeric_limits<std::int32_t>::min()},
         0,
         std::numeric_limits<std::int32_t>::min()},
    });
    ExpectFormula<LongUpgradeVar>({
        {"a power beyond 32 bits",
         LongUpgradeVar("coins", 3, 0, 100000),
         {3, 300000, 30000000000},
         3,
         3000000000000000},
    });
}

// The expected values have exact binary forms, which is why plain equality works. For "rate",
// iteration 2 gives (2 + 1 × 2) × 0.5² = 1, and power 0 leaves the linear part, 4. For "cost",
// power -2 gives 8 × 2^-2 = 2.
TEST(UpgradeVarFormula, FloatsFollowTheirOwnPrecision) {
    ExpectFormula<FloatUpgradeVar>({
        {"base 2, increment 1, multiplier 0.5", FloatUpgradeVar("rate", 2, 1, 0.5f), {2, 1.5f, 1}, 0, 4},
        {"multiplier 3", FloatUpgradeVar("range", 1, 0.5f, 3), {1, 4.5f, 18}, 3, 54},
    });
    ExpectFormula<DoubleUpgradeVar>({
        {"base 1, increment 0, multiplier 1.5",
         DoubleUpgradeVar("speed", 1, 0, 1.5),
         {1, 1.5, 2.25},
         3,
         3.375},
        {"a negative iteration divides", DoubleUpgradeVar("cost", 8, 0, 2), {8}, -2, 2},
    });
}

TEST(UpgradeVarFormula, LargeValuesUseLargeValueArithmetic) {
    BigValueUpgradeVar price("price", BigValue(100), BigValue(50), BigValue(1000));
    EXPECT_EQ(price.CurrentValue().ToLong(), 100);
    price.SetIteration(2);
    // (100 + 50 × 2) × 1000² = 200000000.
    EXPECT_EQ(price.CurrentValue().ToLong(), 200000000);
    // 200 × 1000^10: far beyond any whole-number type.
    const BigValue far = price.GetIteration(10);
    EXPECT_DOUBLE_EQ(far.CoreValue(), 200);
    EXPECT_EQ(far.CoreExponent(), 30);
}

TEST(UpgradeVarFormula, AWholeNumberPowerOutsideItsTypeIsAnErrorAndTheValueStays) {
    ScopedLogCapture log;
    // The last argument is the starting iteration. 10^9 still fits 32 bits, whose maximum is
    // 2147483647, but 10^10 does not.
    IntUpgradeVar variable("tenfold", 1, 0, 10, 9);
    EXPECT_EQ(variable.CurrentValue(), 1000000000);
    variable.AddIteration();
    // The iteration moves on even though the value cannot follow it.
    EXPECT_EQ(variable.CurrentIteration(), 10);
    EXPECT_EQ(variable.CurrentValue(), 1000000000);
    EXPECT_TRUE(log.Contains("\"tenfold\": 10 to the power 10 has no value in its type"));
    EXPECT_EQ(variable.GetIteration(-1), 1000000000) << "a negative power has no whole-number value either";

    LongUpgradeVar wide("wide", 1, 0, 10, 18);
    EXPECT_EQ(wide.CurrentValue(), 1000000000000000000);
    // 10^18 is below the 64-bit maximum of about 9.22 × 10^18 and 10^19 is above it, so the
    // current value comes back instead.
    EXPECT_EQ(wide.GetIteration(19), 1000000000000000000);
}

TEST(UpgradeVarFormula, ListenersHearTheValueThenTheIteration) {
    IntUpgradeVar variable("damage", 10, 5, 2);
    std::vector<std::string> heard;
    const ListenerId valueListener = variable.AddValueListener(
        [&](std::int32_t value) { heard.push_back("value " + std::to_string(value)); });
    variable.AddIterationListener(
        [&](int iteration) { heard.push_back("iteration " + std::to_string(iteration)); });
    EXPECT_EQ(heard, (std::vector<std::string>{"value 10", "iteration 0"}))
        << "each new listener hears at once";

    heard.clear();
    variable.AddIteration();
    EXPECT_EQ(heard, (std::vector<std::string>{"value 30", "iteration 1"}));

    heard.clear();
    variable.SetBaseValues(1, 1, 1);
    // At iteration 1 the new base values give (1 + 1 × 1) × 1 = 2.
    EXPECT_EQ(heard, (std::vector<std::string>{"value 2"})) << "one recalculation, the iteration stays";

    heard.clear();
    variable.RemoveValueListener(valueListener);
    // The value changes here too, from 2 to 1, but its listener has been removed.
    variable.AddIterations(-1);
    EXPECT_EQ(heard, (std::vector<std::string>{"iteration 0"}));
}

} // namespace
} // namespace floorbound
