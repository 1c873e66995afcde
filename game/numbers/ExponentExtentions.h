#pragma once

#include <cstdint>
#include <string>

namespace floorbound {

// Plain unsigned counts written with the names of the powers of one thousand.
namespace ExponentExtentions {

// The leading group of `current` with `floating` further digits (cut, not rounded) and the power's
// abbreviation or full name after a space ("1.23 M"); numbers with too few digits come back whole. With
// `noZeroLead`, a leading group of three digits is kept whole ("123.45 K") instead of reading "0.12 M".
// A negative `floating` counts as 0.
std::string GetExponent(std::uint64_t current, bool abbriviate, bool noZeroLead, int floating);

// Two decimals and the abbreviation: 1234567 reads "1.23 M".
std::string ToStringShortName(std::uint64_t current);
// Two decimals and the full name: 1234567 reads "1.23 Million".
std::string ToStringLongName(std::uint64_t current);
// Every decimal digit, without separators.
std::string ToStringAllDigits(std::uint64_t current);

} // namespace ExponentExtentions

} // namespace floorbound
