#pragma once

#include "game/persistence/DateTime.h"

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>
#include <system_error>

namespace floorbound {

// The text forms of scalar values inside record XML. Formatting is independent of the device's locale;
// parsing accepts what formatting writes plus surrounding XML whitespace and a leading "+" on numbers.
namespace ScalarText {

// Decimal, a leading "-" for negatives, no grouping.
template <std::integral Integer> std::string FormatInteger(Integer value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// General format with 15 significant digits, or 17 when 15 do not read back to the same value.
std::string FormatDouble(double value);
// General format with 7 significant digits, or 9 when 7 do not read back to the same value.
std::string FormatFloat(float value);
// "true" or "false".
std::string FormatBoolean(bool value);
// ISO 8601 with up to seven fraction digits and the kind: "Z", the local offset, or nothing.
std::string FormatDateTime(const DateTime& value);

// Removes the XML whitespace characters (space, tab, line feed, carriage return) at both ends.
std::string_view TrimWhitespace(std::string_view text);

// Each parser leaves `value` unchanged and returns false when the text is not a value of its type.
template <std::integral Integer> bool ParseInteger(std::string_view text, Integer& value) {
    text = TrimWhitespace(text);
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    Integer parsed{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size() || text.empty()) {
        return false;
    }
    value = parsed;
    return true;
}
bool ParseDouble(std::string_view text, double& value);
bool ParseFloat(std::string_view text, float& value);
// "true", "false", "1" or "0".
bool ParseBoolean(std::string_view text, bool& value);
// A time with "Z" reads as UTC, one with an offset as the same instant in local time, one with neither
// as unspecified.
bool ParseDateTime(std::string_view text, DateTime& value);

} // namespace ScalarText

} // namespace floorbound
