/*
 * Shortens an unsigned count by cutting its decimal string, so no digit is lost to floating point,
 * and takes the power's name from the Exponent table.
 */
#include "game/numbers/ExponentExtentions.h"

#include "game/numbers/Exponent.h"

#include <algorithm>

namespace floorbound::ExponentExtentions {

std::string GetExponent(std::uint64_t current, bool abbriviate, bool noZeroLead, int floating) {
    const std::string digits = std::to_string(current);
    const int length = static_cast<int>(digits.size());
    floating = std::max(floating, 0);
    // 1234567 has 7 digits: lead 1, width 3 with two decimals and exponent 6, so "123" becomes
    // "1.23".
    int lead = length % 3;
    int width = floating + lead;
    // 123456 has lead 0: kept as 3 it reads 123.45 at exponent 3, otherwise 0.12 at exponent 6.
    if (lead == 0 && noZeroLead) {
        lead = 3;
        width += 3;
    }
    // With two decimals, 12 needs width 4 but has 2 digits, so it returns unchanged.
    if (length < width) {
        return digits;
    }
    // The power of the leading group, whatever the number of decimals.
    const int exponent = length - lead;

    std::string text = digits.substr(0, static_cast<std::size_t>(width));
    if (lead == 0) {
        text.insert(0, "0.");
    } else {
        text.insert(static_cast<std::size_t>(lead), ".");
    }
    const ExponentName power = Exponent::GetExponent(exponent);
    text += ' ';
    text += abbriviate ? power.abbr : power.name;
    return text;
}

std::string ToStringShortName(std::uint64_t current) {
    return GetExponent(current, true, true, 2);
}

std::string ToStringLongName(std::uint64_t current) {
    return GetExponent(current, false, true, 2);
}

std::string ToStringAllDigits(std::uint64_t current) {
    return std::to_string(current);
}

} // namespace floorbound::ExponentExtentions
