#pragma once

#include <array>
#include <string_view>

namespace floorbound {

// The name of one power of one thousand.
struct ExponentName {
    int digits = 0; // the power of ten
    std::string_view abbr;
    std::string_view name;
};

// The names of the powers of one thousand that values are shown with.
namespace Exponent {

// Entry i names 10^(3i); entry 0 has no name. Several spellings are odd on purpose: displays show them.
extern const std::array<ExponentName, 104> Exponents;

// Shown for powers beyond the table.
inline constexpr ExponentName Infinity{999, ".INF", "Infinity"};

inline constexpr int ExponentMax = 309;

// The entry for a power of ten: the unnamed entry at or below 0, Infinity from ExponentMax on.
ExponentName GetExponent(int exponent);

} // namespace Exponent

} // namespace floorbound
