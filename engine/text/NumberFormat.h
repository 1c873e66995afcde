#pragma once

#include <locale>
#include <string>

namespace floorbound {

// The separators numbers are written with. Digits are always grouped in threes.
struct NumberFormat {
    // Written between groups of three integer digits by "N"; empty means no grouping.
    std::string groupSeparator = ",";
    std::string decimalSeparator = ".";

    // The culture-independent format: "," between groups, "." before decimals.
    static NumberFormat Invariant() { return {}; }
    // The separators of the C locale currently set (setlocale, or std::locale::global with a named locale);
    // multi-byte separators are kept whole. Reads process-wide state: call it on the main thread.
    static NumberFormat FromCurrentLocale();
    // The separators of a C++ locale's numpunct<char> facet (one character each).
    static NumberFormat FromLocale(const std::locale& locale);
};

} // namespace floorbound
