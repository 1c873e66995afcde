#pragma once

#include <cstdint>

namespace floorbound {

class CompoundInterestData;

// Compound-interest growth: a start value times a growth factor raised to (timesPerThing × things).
namespace CompoundInterest {

// data.base × data.Body() ^ (data.timesPerThing × things), with the record's own growth factor.
double Calculate(const CompoundInterestData& data, double things);

// startValue × (interestFloor + interestRate ÷ timesPerThing) ^ (timesPerThing × things).
double Calculate(double startValue, double interestRate, std::int32_t timesPerThing, double things,
                 double interestFloor);

// The double form, rounded halves to even. A result below 0 or beyond the unsigned 64-bit range is an
// overflow: logged as an error, and the nearest limit comes back (0 for a result that is not a number).
std::uint64_t Calculate(std::uint64_t startValue, double interestRate, std::int32_t timesPerThing,
                        double things, double interestFloor);

} // namespace CompoundInterest

} // namespace floorbound
