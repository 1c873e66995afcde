/*
 * Fills the placeholders of a pattern in one pass from left to right. FormatArguments copies plain
 * text and escaped braces itself and hands the text between two braces to AppendPlaceholder, which
 * parses it, formats the chosen argument into a temporary string and pads that to the width. A
 * placeholder that cannot be filled is copied as written and clears the result's valid flag, and
 * the scan carries on after it, so a bad pattern still yields readable text.
 */
#include "engine/text/TextFormat.h"

#include "engine/text/NumberText.h"

#include <cstdlib>

namespace floorbound {

namespace {

// Placeholders come from authored text, so their numbers are bounded: a width of a million would
// allocate a megabyte a label.
constexpr int maximumIndex = 999999;
constexpr int maximumWidth = 1000;

struct Placeholder {
    int index = 0;
    int width = 0; // negative: left-aligned
    // A view into the pattern; "{0}" and "{0:}" both leave it empty.
    std::string_view formatString;
};

void SkipSpaces(std::string_view body, std::size_t& position) {
    while (position < body.size() && body[position] == ' ') {
        ++position;
    }
}

// Needs at least one digit and, on success, leaves position just after the last one.
bool ParseNumber(std::string_view body, std::size_t& position, int limit, int& number) {
    const std::size_t start = position;
    number = 0;
    while (position < body.size() && body[position] >= '0' && body[position] <= '9') {
        number = number * 10 + (body[position] - '0');
        // Checked after each digit, so the number stays below ten times the limit plus ten and
        // cannot overflow an int.
        if (number > limit) {
            return false;
        }
        ++position;
    }
    return position > start;
}

// Reads "index[,width][:format]", the text between the braces.
bool ParsePlaceholder(std::string_view body, Placeholder& placeholder) {
    std::size_t position = 0;
    if (!ParseNumber(body, position, maximumIndex, placeholder.index)) {
        return false;
    }
    // Spaces may follow the index, the comma and the width, but not precede the index: "{ 0}" is
    // refused.
    SkipSpaces(body, position);
    if (position < body.size() && body[position] == ',') {
        ++position;
        SkipSpaces(body, position);
        const bool leftAligned = position < body.size() && body[position] == '-';
        if (leftAligned) {
            ++position;
        }
        int width = 0;
        if (!ParseNumber(body, position, maximumWidth, width)) {
            return false;
        }
        placeholder.width = leftAligned ? -width : width;
        SkipSpaces(body, position);
    }
    if (position == body.size()) {
        return true;
    }
    if (body[position] != ':') {
        return false;
    }
    // Everything after the colon is passed on as it stands, spaces included.
    placeholder.formatString = body.substr(position + 1);
    return true;
}

bool AppendArgument(std::string& text, const FormatArgument& argument, std::string_view formatString,
                    const NumberFormat& numberFormat) {
    struct Visitor {
        std::string& text;
        std::string_view formatString;
        const NumberFormat& numberFormat;

        bool operator()(const IntegerValue& value) const {
            return AppendNumber(text, value, formatString, numberFormat);
        }
        bool operator()(float value) const { return AppendNumber(text, value, formatString, numberFormat); }
        bool operator()(double value) const { return AppendNumber(text, value, formatString, numberFormat); }
        // Booleans and text ignore the format string, so "{0:F2}" on text succeeds and writes the
        // text unchanged.
        bool operator()(bool value) const {
            text += value ? "True" : "False";
            return true;
        }
        bool operator()(std::string_view value) const {
            text += value;
            return true;
        }
        bool operator()(const std::string& value) const {
            text += value;
            return true;
        }
    };
    return std::visit(Visitor{text, formatString, numberFormat}, argument.value);
}

// Width counts characters, not bytes, so labels with accented names still line up.
std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (const char byte : text) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: "é" is two bytes but
        // counts once.
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

bool AppendPlaceholder(std::string& text, std::string_view body, std::span<const FormatArgument> arguments,
                       const NumberFormat& numberFormat) {
    Placeholder placeholder;
    if (!ParsePlaceholder(body, placeholder) ||
        static_cast<std::size_t>(placeholder.index) >= arguments.size()) {
        return false;
    }
    // A separate string lets the length be measured before any left padding is written, and keeps
    // the output untouched when formatting fails.
    std::string formatted;
    if (!AppendArgument(formatted, arguments[static_cast<std::size_t>(placeholder.index)],
                        placeholder.formatString, numberFormat)) {
        return false;
    }
    const auto width = static_cast<std::size_t>(std::abs(placeholder.width));
    const std::size_t length = CharacterCount(formatted);
    // Text longer than the width is kept whole; the comparison also keeps the unsigned subtraction
    // from wrapping.
    const std::size_t padding = width > length ? width - length : 0;
    // "{0,5}" with 42 writes three spaces and then 42, while "{0,-5}" puts the spaces after it.
    if (placeholder.width > 0) {
        text.append(padding, ' ');
    }
    text += formatted;
    if (placeholder.width < 0) {
        text.append(padding, ' ');
    }
    return true;
}

} // namespace

FormatResult FormatArguments(const NumberFormat& numberFormat, std::string_view pattern,
                             std::span<const FormatArgument> arguments) {
    FormatResult result;
    result.text.reserve(pattern.size());
    std::size_t position = 0;
    while (position < pattern.size()) {
        const char character = pattern[position];
        const bool doubled = position + 1 < pattern.size() && pattern[position + 1] == character;
        if (character == '}') {
            // "}}" is an escaped brace; a lone one stays as it stands.
            result.text += '}';
            result.valid = result.valid && doubled;
            position += doubled ? 2 : 1;
            continue;
        }
        if (character != '{') {
            result.text += character;
            ++position;
            continue;
        }
        if (doubled) {
            result.text += '{';
            position += 2;
            continue;
        }
        // A placeholder ends at the first "}"; an opening brace before it ends the bad placeholder there,
        // so that "{0{1}" still fills in {1}.
        const std::size_t close = pattern.find_first_of("{}", position + 1);
        if (close == std::string_view::npos || pattern[close] == '{') {
            const std::size_t end = close == std::string_view::npos ? pattern.size() : close;
            result.text += pattern.substr(position, end - position);
            result.valid = false;
            // Resumes on the opening brace itself, not after it, so that brace can start a
            // placeholder or an escape of its own.
            position = end;
            continue;
        }
        const std::string_view body = pattern.substr(position + 1, close - position - 1);
        // On failure nothing has been appended, so the placeholder can be copied whole, with both
        // its braces.
        if (!AppendPlaceholder(result.text, body, arguments, numberFormat)) {
            result.text += pattern.substr(position, close + 1 - position);
            result.valid = false;
        }
        position = close + 1;
    }
    return result;
}

} // namespace floorbound
