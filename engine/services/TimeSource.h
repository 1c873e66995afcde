#pragma once

#include <chrono>
#include <functional>

namespace floorbound {

// The current date and time: a clock plus two adjustable offsets, and the local time zone's offset.
//
// Both offsets are added to the clock, so a positive offset moves "now" forward. The time offset is meant for
// a correction the game applies; the testing offset for development tools that simulate time passing.
class TimeSource {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    using Duration = std::chrono::system_clock::duration;

    // Reads std::chrono::system_clock.
    TimeSource();
    // Reads clock instead, so a test can fix "now" without waiting; clock is called on every query.
    explicit TimeSource(Clock clock);

    // The universal time now: the clock plus the time offset plus the testing offset.
    std::chrono::system_clock::time_point UniversalNow() const;

    // Replaces the time offset (positive moves now forward); it stays until set again.
    void SetTimeOffset(Duration offset) { timeOffset = offset; }
    Duration TimeOffset() const { return timeOffset; }
    // Replaces the testing offset (positive moves now forward); it stays until set again.
    void SetTestingOffset(Duration offset) { testingOffset = offset; }
    Duration TestingOffset() const { return testingOffset; }

    // The local time zone's offset from universal time at UniversalNow() (positive east of Greenwich).
    std::chrono::seconds LocalOffset() const;
    // The local time zone's offset from universal time at instant, from the C library's localtime; TZ is read
    // again at every call, so a changed TZ takes effect at once.
    static std::chrono::seconds LocalOffsetAt(std::chrono::system_clock::time_point instant);

private:
    Clock clock;
    Duration timeOffset{};
    Duration testingOffset{};
};

} // namespace floorbound
