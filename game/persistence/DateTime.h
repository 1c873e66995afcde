#pragma once

#include <compare>
#include <cstdint>

namespace floorbound {

// Which clock a date-time was read from; stored records keep it.
enum class DateTimeKind { Unspecified, Utc, Local };

// A calendar date and time of day between 0001-01-01 and 9999-12-31, counted in ticks of 100 ns since
// 0001-01-01T00:00:00, together with its kind. The value is the wall-clock reading; the kind says
// whether that reading is UTC, the device's local time or unknown.
class DateTime {
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
    // 9999-12-31T23:59:59.9999999
    static constexpr std::int64_t MaxTicks = 3'652'059 * TicksPerDay - 1;
    // 1970-01-01T00:00:00
    static constexpr std::int64_t UnixEpochTicks = 719'162 * TicksPerDay;

    // 0001-01-01T00:00:00, unspecified kind.
    constexpr DateTime() = default;
    // A date and time of day; the fields must form a valid date-time within the range above.
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    // Ticks are clamped to the range above.
    static DateTime FromTicks(std::int64_t ticks, DateTimeKind kind);

    // The current time of the device's clock in UTC and in local time.
    static DateTime UtcNow();
    static DateTime Now();

    std::int64_t Ticks() const { return ticks; }
    DateTimeKind Kind() const { return kind; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    // The ticks past the whole second, 0 to 9,999,999.
    std::int64_t TicksOfSecond() const { return ticks % TicksPerSecond; }

    // The same instant as UTC; a time of unspecified kind is taken to be local.
    DateTime ToUniversalTime() const;
    // The same instant as local time; a time of unspecified kind is taken to be UTC.
    DateTime ToLocalTime() const;
    // The offset of the device's time zone from UTC at this wall-clock time read as local time, in ticks.
    std::int64_t LocalUtcOffset() const;

    // Equal when both the reading and the kind are equal.
    bool operator==(const DateTime&) const = default;

private:
    constexpr DateTime(std::int64_t ticksValue, DateTimeKind kindValue)
        : ticks(ticksValue), kind(kindValue) {}

    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
};

} // namespace floorbound
