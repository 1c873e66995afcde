/*
 * Turns integers, floats and doubles into text appended to the caller's string, as a format of one
 * letter and up to two digits asks. The format is parsed first; plain, D and X integers are then
 * written straight from their magnitude or bits. Other forms go through Decimal, a string of
 * digits with a separate point position, so that rounding and writing work on decimal digits and
 * not on binary values. A format that does not suit the value returns false and leaves the text as
 * it was.
 */
#include "engine/text/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace floorbound {

namespace {

constexpr int defaultDecimals = 2;

struct FormatSpecifier {
    char letter = 0; // 0: the plain form
    // -1 means no digits were given, which differs from an explicit 0: "F" writes two decimals,
    // "F0" none.
    int precision = -1;
};

// Splits "N3" into 'N' and 3. An empty string succeeds and keeps the defaults, the plain form. Any
// first character passes here; the callers refuse letters they do not handle. On failure specifier
// is not changed.
bool ParseSpecifier(std::string_view formatString, FormatSpecifier& specifier) {
    if (formatString.empty()) {
        return true;
    }
    char letter = formatString[0];
    // Letters are case-blind except for hexadecimal, whose case is the case of its digits.
    if (letter >= 'a' && letter <= 'z' && letter != 'x') {
        letter = static_cast<char>(letter - 'a' + 'A');
    }
    const std::string_view digits = formatString.substr(1);
    // Two digits at most keep the precision within 99, which also bounds the zeros a format can
    // add.
    if (digits.size() > 2) {
        return false;
    }
    int precision = -1;
    for (const char digit : digits) {
        if (digit < '0' || digit > '9') {
            return false;
        }
        // The first digit replaces the -1 marker: "F12" goes from -1 to 1 to 12.
        precision = (precision < 0 ? 0 : precision * 10) + (digit - '0');
    }
    specifier.letter = letter;
    specifier.precision = precision;
    return true;
}

// value = (negative ? -1 : 1) × 0.digits × 10^pointPosition. `digits` has neither leading nor trailing
// zeros, so an empty string is zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    // Can be negative or lie beyond the digits: 1200 is "12" with 4, and 0.05 is "5" with -1.
    int pointPosition = 0;
};

// The point position counts from the front, so dropping zeros at the end leaves the value
// unchanged.
void StripTrailingZeros(Decimal& decimal) {
    while (!decimal.digits.empty() && decimal.digits.back() == '0') {
        decimal.digits.pop_back();
    }
}

Decimal DecimalFromInteger(const IntegerValue& value) {
    Decimal decimal;
    decimal.negative = value.negative;
    if (value.magnitude != 0) {
        decimal.digits = std::to_string(value.magnitude);
        decimal.pointPosition = static_cast<int>(decimal.digits.size());
        StripTrailingZeros(decimal);
    }
    return decimal;
}

// The shortest digits that read back to the same value, from the scientific form "d.ddde+XX".
template <class Floating> Decimal DecimalFromFloating(Floating value) {
    Decimal decimal;
    // Taken from the sign bit because the digits come from the absolute value; this also marks
    // -0.0 negative, and the writers drop that sign.
    decimal.negative = std::signbit(value);
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t exponentAt = text.find('e');
    for (const char character : text.substr(0, exponentAt)) {
        if (character != '.') {
            decimal.digits.push_back(character);
        }
    }
    std::string_view exponentText = text.substr(exponentAt + 1);
    // std::from_chars accepts a leading minus but not a plus.
    if (!exponentText.empty() && exponentText.front() == '+') {
        exponentText.remove_prefix(1);
    }
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    // The scientific form has one digit before the point and Decimal has none, hence the 1: 1234.5
    // is 1.2345e+03, so "12345" with 4.
    decimal.pointPosition = exponent + 1;
    // Also turns the single "0" of a zero value into the empty string that stands for zero.
    StripTrailingZeros(decimal);
    return decimal;
}

// Rounds half away from zero to `decimals` digits after the point, on the digits as they stand.
void RoundToDecimals(Decimal& decimal, int decimals) {
    // How many leading digits survive. Below zero, the value is under a tenth of the last place
    // and becomes zero; at exactly zero the first digit can still round up, as 0.05 to one decimal
    // gives 0.1.
    const int keep = decimal.pointPosition + decimals;
    if (keep < 0) {
        decimal.digits.clear();
        return;
    }
    const auto kept = static_cast<std::size_t>(keep);
    if (kept >= decimal.digits.size()) {
        return;
    }
    // The first dropped digit decides alone. As these are the shortest digits, 1.005 to two
    // decimals gives 1.01, though the nearest double lies just below 1.005.
    const bool roundUp = decimal.digits[kept] >= '5';
    decimal.digits.resize(kept);
    if (roundUp) {
        // Trailing nines carry into the digit before them and become zeros, which are dropped.
        std::size_t index = kept;
        while (index > 0 && decimal.digits[index - 1] == '9') {
            --index;
        }
        decimal.digits.resize(index);
        // Every kept digit was a nine, or none was kept, so a new leading 1 moves the point: 9.996
        // to two decimals goes from "999" with 1 to "1" with 2, which is 10.
        if (index == 0) {
            // The count-and-character form: GCC 12 reports a false overlap (-Wrestrict) when a string
            // literal is assigned here.
            decimal.digits.assign(1, '1');
            ++decimal.pointPosition;
        } else {
            ++decimal.digits[index - 1];
        }
    }
    StripTrailingZeros(decimal);
}

// Positions outside the stored digits read as zero, which restores stripped trailing zeros and the
// zeros after the point in 0.05.
char DigitAt(const Decimal& decimal, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < decimal.digits.size()
               ? decimal.digits[static_cast<std::size_t>(index)]
               : '0';
}

// Expects a value already rounded to decimals, since further digits are simply cut off.
void AppendFixed(std::string& text, const Decimal& decimal, int decimals, std::string_view groupSeparator,
                 std::string_view decimalSeparator) {
    // Tested on the rounded digits, so -0.001 with two decimals is "0.00" without a sign.
    if (decimal.negative && !decimal.digits.empty()) {
        text += '-';
    }
    if (decimal.pointPosition <= 0) {
        text += '0';
    } else {
        for (int index = 0; index < decimal.pointPosition; ++index) {
            // Counts the digits left before the point: for 1234567, separators go before indexes 1
            // and 4, giving 1,234,567.
            if (index > 0 && (decimal.pointPosition - index) % 3 == 0) {
                text += groupSeparator;
            }
            text += DigitAt(decimal, index);
        }
    }
    if (decimals > 0) {
        text += decimalSeparator;
        for (int index = 0; index < decimals; ++index) {
            text += DigitAt(decimal, decimal.pointPosition + index);
        }
    }
}

void AppendShortest(std::string& text, const Decimal& decimal, std::string_view decimalSeparator) {
    if (decimal.digits.empty()) {
        text += '0';
        return;
    }
    const int exponent = decimal.pointPosition - 1;
    // Exponents from -4 to 14 are written in full: 0.0001 stays as it is, while 0.00001 becomes
    // 1E-05 and 10 to the 15th becomes 1E+15.
    if (exponent >= 15 || exponent < -4) {
        if (decimal.negative) {
            text += '-';
        }
        text += decimal.digits[0];
        if (decimal.digits.size() > 1) {
            text += decimalSeparator;
            text.append(decimal.digits, 1);
        }
        text += exponent < 0 ? "E-" : "E+";
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) {
            text += '0';
        }
        text += std::to_string(magnitude);
        return;
    }
    // Just enough decimals for the stored digits: 1234.5 needs 5 - 4 = 1, while 1200 gives 2 - 4 =
    // -2 and so none.
    const int decimals = static_cast<int>(decimal.digits.size()) - decimal.pointPosition;
    AppendFixed(text, decimal, decimals > 0 ? decimals : 0, {}, decimalSeparator);
}

void AppendHexadecimal(std::string& text, std::uint64_t bits, int minimumDigits, bool upperCase) {
    const char* alphabet = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string digits;
    // Runs at least once so that zero gives "0".
    do {
        digits.insert(digits.begin(), alphabet[bits & 0xF]);
        bits >>= 4;
    } while (bits != 0);
    // Compared as int because minimumDigits is -1 when no precision was given; as an unsigned
    // value it would ask for huge padding.
    if (static_cast<int>(digits.size()) < minimumDigits) {
        text.append(static_cast<std::size_t>(minimumDigits) - digits.size(), '0');
    }
    text += digits;
}

// F and N, shared by integers and floating-point values, and the plain form of floating-point values.
bool AppendDecimalFormat(std::string& text, Decimal decimal, const FormatSpecifier& specifier,
                         const NumberFormat& numberFormat) {
    const int decimals = specifier.precision < 0 ? defaultDecimals : specifier.precision;
    switch (specifier.letter) {
    case 0:
        AppendShortest(text, decimal, numberFormat.decimalSeparator);
        return true;
    case 'F':
        RoundToDecimals(decimal, decimals);
        AppendFixed(text, decimal, decimals, {}, numberFormat.decimalSeparator);
        return true;
    case 'N':
        RoundToDecimals(decimal, decimals);
        AppendFixed(text, decimal, decimals, numberFormat.groupSeparator, numberFormat.decimalSeparator);
        return true;
    default:
        return false;
    }
}

template <class Floating>
bool AppendFloating(std::string& text, Floating value, std::string_view formatString,
                    const NumberFormat& numberFormat) {
    FormatSpecifier specifier;
    if (!ParseSpecifier(formatString, specifier)) {
        return false;
    }
    // D and X are for integers only. Checking before NaN and infinity makes a wrong format fail
    // whatever the value.
    if (specifier.letter != 0 && specifier.letter != 'F' && specifier.letter != 'N') {
        return false;
    }
    // NaN and infinity have no digits or exponent for DecimalFromFloating to split, so they are
    // written here and ignore the precision.
    if (std::isnan(value)) {
        text += "NaN";
        return true;
    }
    if (std::isinf(value)) {
        text += value < 0 ? "-Infinity" : "Infinity";
        return true;
    }
    return AppendDecimalFormat(text, DecimalFromFloating(value), specifier, numberFormat);
}

} // namespace

bool AppendNumber(std::string& text, const IntegerValue& value, std::string_view formatString,
                  const NumberFormat& numberFormat) {
    FormatSpecifier specifier;
    if (!ParseSpecifier(formatString, specifier)) {
        return false;
    }
    switch (specifier.letter) {
    case 0:
    case 'D': {
        if (value.negative) {
            text += '-';
        }
        const std::string digits = std::to_string(value.magnitude);
        // The precision counts digits without the sign: -5 with "D3" is "-005".
        if (static_cast<int>(digits.size()) < specifier.precision) {
            text.append(static_cast<std::size_t>(specifier.precision) - digits.size(), '0');
        }
        text += digits;
        return true;
    }
    case 'X':
    case 'x':
        AppendHexadecimal(text, value.bits, specifier.precision, specifier.letter == 'X');
        return true;
    default:
        return AppendDecimalFormat(text, DecimalFromInteger(value), specifier, numberFormat);
    }
}

// Staying in float keeps the shortest digits short: 0.1f gives 0.1, where widening to double first
// would give 0.10000000149011612.
bool AppendNumber(std::string& text, float value, std::string_view formatString,
                  const NumberFormat& numberFormat) {
    return AppendFloating(text, value, formatString, numberFormat);
}

bool AppendNumber(std::string& text, double value, std::string_view formatString,
                  const NumberFormat& numberFormat) {
    return AppendFloating(text, value, formatString, numberFormat);
}

} // namespace floorbound
