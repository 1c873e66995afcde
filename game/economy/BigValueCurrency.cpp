/*
 * Logs each reported gain or spend as an error and leaves the balance as Gain or Spend has already
 * set it.
 */
#include "game/economy/BigValueCurrency.h"

#include "engine/core/DevLog.h"

namespace floorbound {

void BigValueCurrency::TrackSource(BigValue amount, std::string_view source) {
    // A gain with core value 1.5 and exponent 6 is written as 1.5e6.
    DevLog::LogError("{0}: TrackSource is not implemented; the gain of {1}e{2} from \"{3}\" is not reported",
                     Name(), amount.CoreValue(), amount.CoreExponent(), source);
}

void BigValueCurrency::TrackSink(BigValue amount, std::string_view sink) {
    DevLog::LogError("{0}: TrackSink is not implemented; the spend of {1}e{2} on \"{3}\" is not reported",
                     Name(), amount.CoreValue(), amount.CoreExponent(), sink);
}

} // namespace floorbound
