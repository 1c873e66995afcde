/*
 * Supplies the growth factor of each settings record and leaves the power to CompoundInterest,
 * which calls back into Body when it is handed a record.
 */
#include "game/numbers/CompoundInterestData.h"

#include "game/numbers/CompoundInterest.h"

namespace floorbound {

double BasicCompoundInterestData::Body() const {
    return 1 + interestRate;
}

double BasicCompoundInterestData::Calculate(double level) const {
    // One step per level and a floor of 1: base 10 at rate 0.5 gives 22.5 at level 2.
    return CompoundInterest::Calculate(base, interestRate, 1, level, 1.0);
}

double CompoundInterestData::Body() const {
    return 1 + interestRate / static_cast<double>(timesPerThing);
}

double CompoundInterestData::Calculate(double level) const {
    return CompoundInterest::Calculate(*this, level);
}

double AdvCompoundInterestData::Body() const {
    return interestFloor + interestRate / static_cast<double>(timesPerThing);
}

double AdvCompoundInterestData::Calculate(double level) const {
    return CompoundInterest::Calculate(*this, level);
}

} // namespace floorbound
