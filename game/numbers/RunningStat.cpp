/*
 * Folds each value into a mean and a sum of squared differences, in constant memory.
 */
#include "game/numbers/RunningStat.h"

#include <cmath>

namespace floorbound {

void RunningStat::Push(double x) {
    ++n;
    if (n == 1) {
        // Clear resets only n, so the old mean and sum are overwritten here; newS goes unread
        // until n reaches 2.
        oldM = newM = x;
        oldS = 0;
        return;
    }
    newM = oldM + (x - oldM) / n;
    newS = oldS + (x - oldM) * (x - newM);
    oldM = newM;
    oldS = newS;
}

double RunningStat::StandardDeviation() const {
    return std::sqrt(Variance());
}

} // namespace floorbound
