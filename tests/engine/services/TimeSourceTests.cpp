/*
 * Tests the arithmetic of TimeSource with a clock supplied by the test, and its local offset under
 * chosen time zones. ScopedTimeZone sets TZ and calls tzset so that the C library takes notice;
 * the setting affects the whole process, so it is undone at the end of each scope.
 */
#include "engine/services/TimeSource.h"

#include "ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <ctime>

namespace floorbound {
namespace {

using namespace std::chrono_literals;

// 2026-01-15 12:00:00 UTC and 2026-07-15 12:00:00 UTC: winter and summer in the northern hemisphere.
const std::chrono::system_clock::time_point january(std::chrono::seconds(1768478400));
const std::chrono::system_clock::time_point july(std::chrono::seconds(1784116800));

// Restores the time zone the C library uses once TZ has been put back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const std::string& zone) {
        environment.Set("TZ", zone);
        tzset();
    }

private:
    struct Reset {
        ~Reset() { tzset(); }
    } reset; // declared first, so it runs after the environment is restored
    ScopedEnvironment environment;
};

TEST(TimeSourceTest, NowIsTheClockPlusBothOffsets) {
    std::chrono::system_clock::time_point clockNow = january;
    // The clock reads clockNow by reference, so advancing the variable advances the time source.
    TimeSource time([&] { return clockNow; });

    EXPECT_EQ(time.UniversalNow(), january);

    time.SetTimeOffset(1h);
    time.SetTestingOffset(-5400s);
    EXPECT_EQ(time.TimeOffset(), 1h);
    EXPECT_EQ(time.TestingOffset(), -5400s);
    // 3600 - 5400 = -1800 seconds, so the result is 11:30: the offsets add up and may be negative.
    EXPECT_EQ(time.UniversalNow(), january + 1h - 5400s);

    clockNow += 10s;
    EXPECT_EQ(time.UniversalNow(), january + 10s + 1h - 5400s);
}

TEST(TimeSourceTest, LocalOffsetFollowsTzAtTheInstantAsked) {
    struct Case {
        const char* zone;
        std::chrono::system_clock::time_point instant;
        std::chrono::seconds expected;
    };
    // TZ counts hours west of UTC as positive, so "XYZ-3" is three hours ahead. The CET rule adds
    // an hour from the last Sunday of March to the last Sunday of October.
    const Case cases[] = {
        {"UTC0", january, 0s},
        {"XYZ-3", january, 3h},
        {"ABC+5:30", january, -(5h + 30min)},
        {"CET-1CEST,M3.5.0,M10.5.0/3", january, 1h},
        {"CET-1CEST,M3.5.0,M10.5.0/3", july, 2h},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.zone);
        const ScopedTimeZone zone(testCase.zone);
        EXPECT_EQ(TimeSource::LocalOffsetAt(testCase.instant), testCase.expected);
    }
}

TEST(TimeSourceTest, LocalOffsetIsTakenAtTheOffsetNow) {
    const ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    TimeSource time([] { return january; });
    EXPECT_EQ(time.LocalOffset(), 1h);

    // Moves the shifted time into July while the clock itself stays in January.
    time.SetTestingOffset(july - january);

    EXPECT_EQ(time.LocalOffset(), 2h);
}

} // namespace
} // namespace floorbound
