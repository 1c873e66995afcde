/*
 * Turns calendar fields into one tick count and back, and shifts that count between UTC and the
 * device's time zone. The calendar arithmetic comes from chrono, while zone offsets come from the
 * C library: UTC readings are looked up with localtime_r, local ones with mktime. Values built
 * from fields or ticks are clamped to the supported range.
 */
#include "game/persistence/DateTime.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace floorbound {

namespace {

using namespace std::chrono;

// Days from 0001-01-01 to 1970-01-01, the epoch of the system clock's calendar.
constexpr std::int64_t unixEpochDays = DateTime::UnixEpochTicks / DateTime::TicksPerDay;

year_month_day CalendarDate(std::int64_t ticks) {
    // The division drops the time of day, and the subtraction moves day 0 from year 1 to 1970,
    // where sys_days starts counting; tick 0 becomes day -719,162.
    return year_month_day{sys_days{days{ticks / DateTime::TicksPerDay - unixEpochDays}}};
}

std::int64_t TicksOfDay(std::int64_t ticks) {
    return ticks % DateTime::TicksPerDay;
}

std::time_t UnixSeconds(std::int64_t ticks) {
    // Rounds towards zero, so before 1970 a fraction moves to the later second; the result only
    // serves to look up an offset.
    return static_cast<std::time_t>((ticks - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond);
}

std::int64_t OffsetAtUnixSeconds(std::time_t seconds) {
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        // With no answer from the library, local time is taken to equal UTC.
        return 0;
    }
    return static_cast<std::int64_t>(local.tm_gmtoff) * DateTime::TicksPerSecond;
}

} // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kindValue)
    : kind(kindValue) {
    const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    const std::int64_t dayNumber = sys_days{date}.time_since_epoch().count() + unixEpochDays;
    // 01:02:03 gives (1 * 60 + 2) * 60 + 3 = 3723 seconds.
    const std::int64_t seconds = (static_cast<std::int64_t>(hour) * 60 + minute) * 60 + second;
    ticks = std::clamp(dayNumber * TicksPerDay + seconds * TicksPerSecond, std::int64_t{0}, MaxTicks);
}

DateTime DateTime::FromTicks(std::int64_t ticksValue, DateTimeKind kindValue) {
    // A zone offset applied near either end of the range could leave it; the result then stays at
    // the limit.
    return DateTime(std::clamp(ticksValue, std::int64_t{0}, MaxTicks), kindValue);
}

DateTime DateTime::UtcNow() {
    // The system clock's own tick length depends on the library, so it is converted to 100 ns.
    const auto sinceEpoch = duration_cast<duration<std::int64_t, std::ratio<1, TicksPerSecond>>>(
        system_clock::now().time_since_epoch());
    return FromTicks(UnixEpochTicks + sinceEpoch.count(), DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

int DateTime::Year() const {
    return static_cast<int>(CalendarDate(ticks).year());
}
int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(CalendarDate(ticks).month()));
}
int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(CalendarDate(ticks).day()));
}
int DateTime::Hour() const {
    return static_cast<int>(TicksOfDay(ticks) / (3600 * TicksPerSecond));
}
int DateTime::Minute() const {
    // 3723 seconds into the day are 62 whole minutes, and the remainder by 60 leaves minute 2.
    return static_cast<int>(TicksOfDay(ticks) / (60 * TicksPerSecond) % 60);
}
int DateTime::Second() const {
    return static_cast<int>(TicksOfDay(ticks) / TicksPerSecond % 60);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind == DateTimeKind::Utc) {
        return *this;
    }
    // The offset must be looked up from the local reading. Two hours ahead of UTC, 14:00 becomes
    // 12:00.
    return FromTicks(ticks - LocalUtcOffset(), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind == DateTimeKind::Local) {
        return *this;
    }
    return FromTicks(ticks + OffsetAtUnixSeconds(UnixSeconds(ticks)), DateTimeKind::Local);
}

std::int64_t DateTime::LocalUtcOffset() const {
    // mktime resolves the wall-clock reading in the device's time zone, daylight saving included.
    std::tm local{};
    // The tm structure counts years from 1900 and months from 0.
    local.tm_year = Year() - 1900;
    local.tm_mon = Month() - 1;
    local.tm_mday = Day();
    local.tm_hour = Hour();
    local.tm_min = Minute();
    local.tm_sec = Second();
    // A negative value lets mktime decide whether daylight saving applies at that time.
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    if (seconds == static_cast<std::time_t>(-1)) {
        return 0;
    }
    // mktime has filled in tm_gmtoff, the seconds east of UTC, while resolving the time.
    return static_cast<std::int64_t>(local.tm_gmtoff) * TicksPerSecond;
}

} // namespace floorbound
