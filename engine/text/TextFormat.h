#pragma once

#include "engine/text/FormatArgument.h"
#include "engine/text/NumberFormat.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace floorbound {

// Composite formatting with indexed placeholders, as the game's texts are written:
//
//     Format("Wave {0} of {1}", wave, total)        "Wave 3 of 10"
//     Format("{0,5}|{0,-5}|", 42)                   "   42|42   |"   (width up to 1000, in characters)
//     Format("{0:F2} {1:N0} {2:D3} {3:X2}", ...)    fixed decimals, grouped, zero-padded, hexadecimal
//     Format("{{{0}}}", 1)                          "{1}"
//
// A placeholder is "{index[,width][:format]}"; the formats are those of NumberText.h and apply to
// numbers only (text and booleans ignore them). Booleans read "True" and "False".
//
// A malformed placeholder (no closing brace, an index past the arguments, a bad width, a format that does
// not apply to its number) or a lone "}" is copied to the result as it stands, and the result says so;
// formatting never throws.

struct FormatResult {
    std::string text;
    // False when some placeholder was malformed and left in `text` as written.
    bool valid = true;
};

// Formats `arguments` into `pattern`; the non-template core of the functions below.
FormatResult FormatArguments(const NumberFormat& numberFormat, std::string_view pattern,
                             std::span<const FormatArgument> arguments);

// Formats with explicit separators and reports malformed placeholders.
template <class... Args>
FormatResult TryFormat(const NumberFormat& numberFormat, std::string_view pattern, const Args&... args) {
    const std::array<FormatArgument, sizeof...(Args)> arguments{MakeFormatArgument(args)...};
    return FormatArguments(numberFormat, pattern, arguments);
}

// Formats with the invariant separators and reports malformed placeholders.
template <class... Args> FormatResult TryFormat(std::string_view pattern, const Args&... args) {
    return TryFormat(NumberFormat::Invariant(), pattern, args...);
}

// Formats with explicit separators; malformed placeholders stay in the text as written.
template <class... Args>
std::string Format(const NumberFormat& numberFormat, std::string_view pattern, const Args&... args) {
    return TryFormat(numberFormat, pattern, args...).text;
}

// Formats with the invariant separators; malformed placeholders stay in the text as written.
template <class... Args> std::string Format(std::string_view pattern, const Args&... args) {
    return TryFormat(NumberFormat::Invariant(), pattern, args...).text;
}

} // namespace floorbound
