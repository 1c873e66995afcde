/*
 * Changes a whole-number balance in 64-bit arithmetic and clamps the result to the range of int.
 * Add and Remove do not check the amount themselves; that is left to Gain and Spend.
 */
#include "game/economy/IntCurrency.h"

#include "engine/core/DevLog.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace floorbound {
namespace {

// The balance is clamped rather than wrapped, so a huge gain cannot turn it negative.
int ClampedToInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

void IntCurrency::Add(int amount) {
    // Widening before the addition gives the clamp the true sum: 2147483647 + 1 stays at
    // 2147483647.
    currentValue = ClampedToInt(std::int64_t{currentValue} + amount);
}

void IntCurrency::Remove(int amount) {
    currentValue = ClampedToInt(std::int64_t{currentValue} - amount);
}

// A balance that needs no error here overrides this and TrackSink, as HardCurrency does.
void IntCurrency::TrackSource(int amount, std::string_view source) {
    DevLog::LogError("{0}: TrackSource is not implemented; the gain of {1} from \"{2}\" is not reported",
                     Name(), amount, source);
}

void IntCurrency::TrackSink(int amount, std::string_view sink) {
    DevLog::LogError("{0}: TrackSink is not implemented; the spend of {1} on \"{2}\" is not reported", Name(),
                     amount, sink);
}

} // namespace floorbound
