/*
 * Checks compound growth, a base times a growth factor raised to a power, through the data
 * records, the static calculation functions and the cost type built on them. Small builders return
 * the records as pointers to their common base, so one table can run them all. Floating-point
 * results are compared within tolerances, while the unsigned 64-bit form is checked exactly for
 * its rounding and for being held at its limits.
 */
#include "game/numbers/CompoundInterest.h"
#include "game/numbers/CompoundInterestData.h"
#include "game/numbers/IncrementalCost.h"

#include "engine/core/DevLog.h"
#include "engine/core/EngineLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace floorbound {
namespace {

TEST(CompoundInterest, FormulaTextsAreTheOnesAuthorsSee) {
    EXPECT_EQ(BasicCompoundInterestData::FORMULA, "base * (1 + interestRate) ^ (level)");
    EXPECT_EQ(CompoundInterestData::FORMULA,
              "base * \n(1 + (interestRate / timesPerThing)) ^ (timesPerThing * level)");
    EXPECT_EQ(AdvCompoundInterestData::FORMULA,
              "base * \n(interestFloor + (interestRate / timesPerThing)) ^ (timesPerThing * level)");
}

std::unique_ptr<BasicCompoundInterestData> Basic(double base, double rate) {
    auto data = std::make_unique<BasicCompoundInterestData>();
    data->base = base;
    data->interestRate = rate;
    return data;
}

std::unique_ptr<BasicCompoundInterestData> Compound(double base, double rate, std::int32_t times) {
    // Kept as the derived type while its own field is set, and converted to the base pointer only
    // on return.
    auto data = std::make_unique<CompoundInterestData>();
    data->base = base;
    data->interestRate = rate;
    data->timesPerThing = times;
    return data;
}

std::unique_ptr<BasicCompoundInterestData> Advanced(double base, double rate, std::int32_t times,
                                                    double floor) {
    auto data = std::make_unique<AdvCompoundInterestData>();
    data->base = base;
    data->interestRate = rate;
    data->timesPerThing = times;
    data->interestFloor = floor;
    return data;
}

struct RecordCase {
    const char* name;
    std::unique_ptr<BasicCompoundInterestData> record;
    double level;
    // The growth factor of a single compounding, before the exponent is applied.
    double body;
    double result;
};

// Each record is called through the base, so its own growth factor has to be the one used.
TEST(CompoundInterest, EachRecordCalculatesWithItsOwnGrowthFactor) {
    // Filled by push_back because each row owns a unique_ptr, and a braced initializer list would
    // have to copy the rows.
    std::vector<RecordCase> cases;
    cases.push_back(
        {"basic defaults double per level", std::make_unique<BasicCompoundInterestData>(), 5, 2, 32});
    cases.push_back(
        {"compound defaults double per level", std::make_unique<CompoundInterestData>(), 5, 2, 32});
    cases.push_back(
        {"advanced defaults double per level", std::make_unique<AdvCompoundInterestData>(), 5, 2, 32});
    cases.push_back({"basic 10 at 10%", Basic(10, 0.1), 3, 1.1, 13.31});
    cases.push_back({"compound 10 at 10% once a level", Compound(10, 0.1, 1), 3, 1.1, 13.31});
    // The rate is split over the compoundings: 1 + 0.2 / 4 = 1.05, applied 4 * 2 = 8 times.
    cases.push_back({"compound four times a level", Compound(100, 0.2, 4), 2, 1.05, 100 * std::pow(1.05, 8)});
    // The floor replaces the usual 1: 1.5 + 1 / 2 = 2, raised to 2 * 1, gives 3 * 4 = 12.
    cases.push_back({"advanced with its own floor", Advanced(3, 1, 2, 1.5), 1, 2, 12});
    // With no interest the factor is the floor itself, so 64 halves three times to 8.
    cases.push_back({"advanced below a floor of 1 shrinks", Advanced(64, 0, 1, 0.5), 3, 0.5, 8});
    cases.push_back({"level 0 is the base", Compound(7, 0.3, 3), 0, 1.1, 7});
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(row.record->Body(), row.body, 1e-12);
        // The tolerance is relative, because rounding error grows with the size of the result.
        EXPECT_NEAR(row.record->Calculate(row.level), row.result, std::fabs(row.result) * 1e-12);
    }
}

TEST(CompoundInterest, TheRecordFormUsesTheVirtualGrowthFactor) {
    AdvCompoundInterestData advanced;
    advanced.base = 2;
    advanced.interestFloor = 2;
    advanced.interestRate = 1;
    // The reference hides the advanced type. Its factor 2 + 1 = 3 gives 2 * 3^2 = 18, while the
    // plain factor 1 + 1 would give 8.
    const CompoundInterestData& asCompound = advanced;
    EXPECT_DOUBLE_EQ(CompoundInterest::Calculate(asCompound, 2), 2 * 9.0);
}

TEST(CompoundInterest, FiveArgumentForms) {
    EXPECT_NEAR(CompoundInterest::Calculate(10.0, 0.1, 1, 3, 1), 13.31, 1e-12);
    // The third argument is the compoundings per level and the fourth the level: 0.12 / 12 adds 1%
    // twelve times.
    EXPECT_NEAR(CompoundInterest::Calculate(1000.0, 0.12, 12, 1, 1), 1000 * std::pow(1.01, 12), 1e-9);

    const struct {
        std::uint64_t start;
        double rate;
        double floor;
        std::uint64_t expected;
    } cases[] = {
        {10, 0.1, 1, 11}, // 11.000000000000002
        {5, 0, 0.5, 2},   // 2.5 goes to the even 2
        {7, 0, 0.5, 4},   // 3.5 goes to the even 4
        {9, 0, 0.5, 4},   // 4.5 goes to the even 4
        {1'000'000'000'000, 0.5, 1, 1'500'000'000'000},
    };
    for (const auto& row : cases) {
        // The unsigned start picks the whole-number overload. One compounding at level 1 leaves
        // just start × (floor + rate), so the rows isolate the final rounding; rounding up would
        // turn the first row into 12.
        EXPECT_EQ(CompoundInterest::Calculate(row.start, row.rate, 1, 1.0, row.floor), row.expected)
            << row.start << " × (" << row.floor << " + " << row.rate << ")";
    }
}

TEST(CompoundInterest, WholeNumberOverflowIsLoggedAndHeldAtTheLimit) {
    const bool wasEnabled = DevLog::Enabled();
    DevLog::SetEnabled(true);
    ScopedLogCapture log;
    // 2^63 doubled is 2^64, one more than the type can hold.
    const std::uint64_t tooLarge = CompoundInterest::Calculate(std::uint64_t{1} << 63, 1.0, 1, 1.0, 1);
    // A floor of -1 with no interest makes the product -10, which an unsigned result can't
    // express, so it is held at 0.
    const std::uint64_t negative = CompoundInterest::Calculate(std::uint64_t{10}, 0.0, 1, 1.0, -1);
    DevLog::SetEnabled(wasEnabled);

    EXPECT_EQ(tooLarge, std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(negative, 0u);
    int errors = 0;
    for (const auto& entry : log.Entries()) {
        // One error is expected for each of the two held results; entries of other levels are not
        // counted.
        errors += entry.level == LogLevel::error ? 1 : 0;
    }
    EXPECT_EQ(errors, 2);
}

TEST(IncrementalCost, PricesGrowWithTheCostRecord) {
    IncrementalCost cost;
    EXPECT_EQ(cost.maxLevel, 25);
    EXPECT_DOUBLE_EQ(cost.GetCost(0), 1);
    // The default record doubles per level from a base of 1, so level 10 costs 2^10.
    EXPECT_DOUBLE_EQ(cost.GetCost(10), 1024);
    cost.cost.base = 50;
    cost.cost.interestRate = 0.2;
    cost.cost.timesPerThing = 2;
    // The factor is 1 + 0.2 / 2 = 1.1, and two compoundings over three levels make the exponent 6.
    EXPECT_NEAR(cost.GetCost(3), 50 * std::pow(1.1, 6), 1e-9);
}

} // namespace
} // namespace floorbound
