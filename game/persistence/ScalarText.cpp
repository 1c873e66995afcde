/*
 * Converts numbers, booleans and dates to the text stored in record XML, and back. Both
 * floating-point widths share one formatter, which tries a short form and parses it again to see
 * whether it is exact, and one parser. The date parser consumes its text from the front through
 * small helpers, each of which shortens the view only on success. Parsers work on local values and
 * assign the result last, so a failure leaves the caller's value alone.
 */
#include "game/persistence/ScalarText.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

namespace floorbound::ScalarText {

namespace {

// The general number format: the shorter of fixed and scientific as the C "%G" conversion chooses it
// (scientific when the decimal exponent is below -4 or at least the digit count), trailing zeros
// dropped, and an exponent with a sign and at least two digits.
template <std::floating_point Number> std::string FormatGeneral(Number value, int digits) {
    // Ample room: at most 17 significant digits are asked for, plus sign, point, leading zeros and
    // exponent.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    std::string text(buffer, result.ptr);
    for (char& character : text) {
        if (character == 'e') {
            character = 'E';
        }
    }
    return text;
}

// Tests whether the text parses to exactly `value`. NaN would never pass, as it is unequal to
// itself, so FormatRoundTrip handles it beforehand.
template <std::floating_point Number> bool ReadsBack(const std::string& text, Number value) {
    Number parsed{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
    return result.ec == std::errc{} && parsed == value;
}

template <std::floating_point Number>
std::string FormatRoundTrip(Number value, int shortDigits, int longDigits) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-INF" : "INF";
    }
    // For the double 0.1, 15 digits give "0.1", which reads back. The sum 0.1 + 0.2 gives "0.3",
    // which is a different double, so it is written with 17 digits as "0.30000000000000004".
    std::string text = FormatGeneral(value, shortDigits);
    if (!ReadsBack(text, value)) {
        text = FormatGeneral(value, longDigits);
    }
    return text;
}

template <std::floating_point Number> bool ParseFloating(std::string_view text, Number& value) {
    text = TrimWhitespace(text);
    if (text == "INF") {
        value = std::numeric_limits<Number>::infinity();
        return true;
    }
    if (text == "-INF") {
        value = -std::numeric_limits<Number>::infinity();
        return true;
    }
    if (text == "NaN") {
        value = std::numeric_limits<Number>::quiet_NaN();
        return true;
    }
    // from_chars takes no leading plus, so it is dropped here. In "+-5" it stays, and the parse
    // then fails instead of yielding -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    // Only digits, sign, point and exponent: from_chars would also take "inf", "nan" and hex forms.
    if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string_view::npos) {
        return false;
    }
    Number parsed{};
    const auto result =
        std::from_chars(text.data(), text.data() + text.size(), parsed, std::chars_format::general);
    // The end pointer must reach the end of the text, or "1.5-2" would pass as 1.5. A number
    // beyond the type's range, such as "1e999", fails through the error code.
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) {
        return false;
    }
    value = parsed;
    return true;
}

// Takes exactly `count` digits from the front of `text`; on failure neither `text` nor `value`
// changes.
bool ReadDigits(std::string_view& text, std::size_t count, int& value) {
    if (text.size() < count) {
        return false;
    }
    int parsed = 0;
    for (std::size_t index = 0; index < count; ++index) {
        const char character = text[index];
        if (character < '0' || character > '9') {
            return false;
        }
        parsed = parsed * 10 + (character - '0');
    }
    text.remove_prefix(count);
    value = parsed;
    return true;
}

bool ReadCharacter(std::string_view& text, char expected) {
    if (text.empty() || text.front() != expected) {
        return false;
    }
    text.remove_prefix(1);
    return true;
}

bool IsValidDate(int year, int month, int day) {
    using namespace std::chrono;
    // The calendar check knows month lengths and leap years: 2024-02-29 passes, 2023-02-29 does
    // not. The casts are harmless because the callers' two-digit fields are never negative.
    return year >= 1 && year <= 9999 &&
           year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                          std::chrono::day{static_cast<unsigned>(day)}}
               .ok();
}

} // namespace

std::string FormatDouble(double value) {
    return FormatRoundTrip(value, 15, 17);
}

std::string FormatFloat(float value) {
    return FormatRoundTrip(value, 7, 9);
}

std::string FormatBoolean(bool value) {
    return value ? "true" : "false";
}

std::string FormatDateTime(const DateTime& value) {
    char buffer[48];
    int length = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", value.Year(),
                               value.Month(), value.Day(), value.Hour(), value.Minute(), value.Second());
    std::string text(buffer, static_cast<std::size_t>(length));
    if (const std::int64_t fraction = value.TicksOfSecond(); fraction != 0) {
        length = std::snprintf(buffer, sizeof buffer, ".%07lld", static_cast<long long>(fraction));
        std::string_view digits(buffer, static_cast<std::size_t>(length));
        // A fraction of 5000000 ticks prints as ".5000000" and is cut to ".5". It is not zero
        // here, so at least one digit stays after the point.
        text += digits.substr(0, digits.find_last_not_of('0') + 1);
    }
    switch (value.Kind()) {
    case DateTimeKind::Utc:
        text += 'Z';
        break;
    case DateTimeKind::Local: {
        const std::int64_t offsetMinutes = value.LocalUtcOffset() / (60 * DateTime::TicksPerSecond);
        // The sign is printed separately, so the division works on the magnitude: -210 minutes
        // becomes "-03:30", and -30 keeps its sign as "-00:30".
        const long long magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
        length = std::snprintf(buffer, sizeof buffer, "%c%02lld:%02lld", offsetMinutes < 0 ? '-' : '+',
                               magnitude / 60, magnitude % 60);
        text.append(buffer, static_cast<std::size_t>(length));
        break;
    }
    case DateTimeKind::Unspecified:
        break;
    }
    return text;
}

std::string_view TrimWhitespace(std::string_view text) {
    constexpr std::string_view whitespace = " \t\n\r";
    const std::size_t first = text.find_first_not_of(whitespace);
    if (first == std::string_view::npos) {
        return {};
    }
    // Some non-whitespace character exists at this point, so the second search always finds one.
    // In " 12 " the positions are 1 and 2, giving length 2.
    return text.substr(first, text.find_last_not_of(whitespace) - first + 1);
}

bool ParseDouble(std::string_view text, double& value) {
    return ParseFloating(text, value);
}

bool ParseFloat(std::string_view text, float& value) {
    return ParseFloating(text, value);
}

bool ParseBoolean(std::string_view text, bool& value) {
    text = TrimWhitespace(text);
    if (text == "true" || text == "1") {
        value = true;
        return true;
    }
    if (text == "false" || text == "0") {
        value = false;
        return true;
    }
    return false;
}

bool ParseDateTime(std::string_view text, DateTime& value) {
    text = TrimWhitespace(text);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // Each step removes what it matched, so the order of the operands is the format itself; a date
    // without a time fails at the "T".
    if (!ReadDigits(text, 4, year) || !ReadCharacter(text, '-') || !ReadDigits(text, 2, month) ||
        !ReadCharacter(text, '-') || !ReadDigits(text, 2, day) || !ReadCharacter(text, 'T') ||
        !ReadDigits(text, 2, hour) || !ReadCharacter(text, ':') || !ReadDigits(text, 2, minute) ||
        !ReadCharacter(text, ':') || !ReadDigits(text, 2, second)) {
        return false;
    }
    if (!IsValidDate(year, month, day) || hour > 23 || minute > 59 || second > 59) {
        return false;
    }
    std::int64_t fraction = 0;
    if (ReadCharacter(text, '.')) {
        std::size_t digits = 0;
        while (!text.empty() && text.front() >= '0' && text.front() <= '9') {
            // A tick is the seventh decimal of a second, so an eighth digit is refused rather than
            // rounded.
            if (++digits > 7) {
                return false;
            }
            fraction = fraction * 10 + (text.front() - '0');
            text.remove_prefix(1);
        }
        if (digits == 0) {
            return false;
        }
        // Scales the digits read up to ticks: ".25" gives 25 after two digits, and five more
        // multiplications make it 2500000.
        for (; digits < 7; ++digits) {
            fraction *= 10;
        }
    }
    const std::int64_t ticks = DateTime(year, month, day, hour, minute, second).Ticks() + fraction;
    if (text.empty()) {
        value = DateTime::FromTicks(ticks, DateTimeKind::Unspecified);
        return true;
    }
    if (text == "Z") {
        value = DateTime::FromTicks(ticks, DateTimeKind::Utc);
        return true;
    }
    // The text is not empty here, as that case returned above, so taking its first character is
    // valid.
    const char sign = text.front();
    text.remove_prefix(1);
    int offsetHours = 0, offsetMinutes = 0;
    if ((sign != '+' && sign != '-') || !ReadDigits(text, 2, offsetHours) || !ReadCharacter(text, ':') ||
        !ReadDigits(text, 2, offsetMinutes) || !text.empty() || offsetHours > 14 || offsetMinutes > 59) {
        return false;
    }
    const std::int64_t offset = (offsetHours * 60 + offsetMinutes) * 60 * DateTime::TicksPerSecond;
    // An offset says how far local time is ahead of UTC, so a positive one is subtracted:
    // 12:00+02:00 is 10:00 UTC.
    const std::int64_t utcTicks = sign == '+' ? ticks - offset : ticks + offset;
    // Applying the offset can push a time near the start of year 1 or the end of year 9999 out of
    // the range of DateTime.
    if (utcTicks < 0 || utcTicks > DateTime::MaxTicks) {
        return false;
    }
    // The written offset serves only to find the instant; the result is expressed in this device's
    // local time.
    value = DateTime::FromTicks(utcTicks, DateTimeKind::Utc).ToLocalTime();
    return true;
}

} // namespace floorbound::ScalarText
