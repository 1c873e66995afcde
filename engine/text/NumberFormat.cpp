#include "engine/text/NumberFormat.h"

#include <climits>
#include <clocale>

namespace floorbound {

namespace {

// A locale groups digits only when it has a separator and a first group size; CHAR_MAX or 0 there means
// "no grouping" in both the C and the C++ locale descriptions.
bool GroupsDigits(const std::string& separator, const std::string& grouping) {
    return !separator.empty() && !grouping.empty() && grouping[0] > 0 && grouping[0] != CHAR_MAX;
}

} // namespace

NumberFormat NumberFormat::FromCurrentLocale() {
    const std::lconv* conventions = std::localeconv();
    NumberFormat format;
    const std::string decimalPoint = conventions->decimal_point ? conventions->decimal_point : "";
    const std::string thousandsSeparator = conventions->thousands_sep ? conventions->thousands_sep : "";
    const std::string grouping = conventions->grouping ? conventions->grouping : "";
    format.decimalSeparator = decimalPoint.empty() ? "." : decimalPoint;
    format.groupSeparator = GroupsDigits(thousandsSeparator, grouping) ? thousandsSeparator : "";
    return format;
}

NumberFormat NumberFormat::FromLocale(const std::locale& locale) {
    const auto& punctuation = std::use_facet<std::numpunct<char>>(locale);
    NumberFormat format;
    format.decimalSeparator = std::string(1, punctuation.decimal_point());
    const std::string thousandsSeparator(1, punctuation.thousands_sep());
    format.groupSeparator =
        GroupsDigits(thousandsSeparator, punctuation.grouping()) ? thousandsSeparator : "";
    return format;
}

} // namespace floorbound
