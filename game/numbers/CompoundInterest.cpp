/*
 * Scales a start value by a growth factor raised to the total number of steps. The record form
 * takes its factor from the virtual Body, while the plain form builds it from its arguments. The
 * integer form runs the plain one in doubles, then rounds and range-checks the result.
 */
#include "game/numbers/CompoundInterest.h"

#include "engine/core/DevLog.h"
#include "game/numbers/CompoundInterestData.h"

#include <cmath>
#include <limits>

namespace floorbound::CompoundInterest {

double Calculate(const CompoundInterestData& data, double things) {
    return data.base * std::pow(data.Body(), static_cast<double>(data.timesPerThing) * things);
}

double Calculate(double startValue, double interestRate, std::int32_t timesPerThing, double things,
                 double interestFloor) {
    const double times = static_cast<double>(timesPerThing);
    // 100 at rate 0.5, twice per thing, for 1 thing with floor 1 gives 100 × 1.25² = 156.25.
    return startValue * std::pow(interestFloor + interestRate / times, times * things);
}

std::uint64_t Calculate(std::uint64_t startValue, double interestRate, std::int32_t timesPerThing,
                        double things, double interestFloor) {
    const double result =
        Calculate(static_cast<double>(startValue), interestRate, timesPerThing, things, interestFloor);
    // nearbyint rounds halves to even in the default rounding mode.
    const double rounded = std::nearbyint(result);
    // 2^64, exactly representable: every double below it converts.
    constexpr double beyondRange = 18446744073709551616.0;
    // Checked before the cast, since converting an out-of-range double is undefined; NaN fails
    // both comparisons and ends at the final return.
    if (rounded >= 0 && rounded < beyondRange) {
        return static_cast<std::uint64_t>(rounded);
    }
    DevLog::LogError("CompoundInterest: {0} does not fit an unsigned 64-bit number", result);
    if (rounded >= beyondRange) {
        return std::numeric_limits<std::uint64_t>::max();
    }
    return 0;
}

} // namespace floorbound::CompoundInterest
