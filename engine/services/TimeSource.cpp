/*
 * Computes the current time as a replaceable clock's reading plus two offsets, and takes the local
 * zone's offset at that shifted moment, so simulated time also moves across daylight-saving
 * changes.
 */
#include "engine/services/TimeSource.h"

#include <ctime>
#include <utility>

namespace floorbound {

TimeSource::TimeSource() : clock([] { return std::chrono::system_clock::now(); }) {}

TimeSource::TimeSource(Clock sourceClock) : clock(std::move(sourceClock)) {}

std::chrono::system_clock::time_point TimeSource::UniversalNow() const {
    return clock() + timeOffset + testingOffset;
}

std::chrono::seconds TimeSource::LocalOffset() const {
    return LocalOffsetAt(UniversalNow());
}

std::chrono::seconds TimeSource::LocalOffsetAt(std::chrono::system_clock::time_point instant) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(instant);
    // localtime_r, unlike localtime, need not look at TZ again by itself.
    tzset();
    std::tm local{};
    // A moment the C library cannot break down into a calendar date counts as offset zero.
    if (localtime_r(&seconds, &local) == nullptr) {
        return std::chrono::seconds(0);
    }
    return std::chrono::seconds(local.tm_gmtoff);
}

} // namespace floorbound
