/*
 * Checks where NumberFormat gets its separators, from a given C++ locale or from the current C
 * locale, and how Format writes numbers with them. The facets defined here stand in for installed
 * locales, so results do not depend on the machine.
 */
#include "engine/text/NumberFormat.h"
#include "engine/text/TextFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>

namespace floorbound {
namespace {

// A pinned locale that writes 1.234,5, whatever locales the machine has installed.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // A byte of value 3, not the digit '3': it means groups of three digits.
    std::string do_grouping() const override { return "\3"; }
};

struct NoGrouping : std::numpunct<char> {
    std::string do_grouping() const override { return ""; }
};

TEST(NumberFormat, TakesSeparatorsFromALocale) {
    // The locale takes ownership of the facet and deletes it.
    const NumberFormat format =
        NumberFormat::FromLocale(std::locale(std::locale::classic(), new CommaDecimals));
    EXPECT_EQ(Format(format, "{0:N2}", 1234567.891), "1.234.567,89");
    EXPECT_EQ(Format(format, "{0:F1} {1}", 1234.5, 0.25f), "1234,5 0,25");
    EXPECT_EQ(Format(format, "{0:N0}", 1500), "1.500");
}

TEST(NumberFormat, LocaleWithoutGroupingWritesDigitsTogether) {
    const NumberFormat format = NumberFormat::FromLocale(std::locale(std::locale::classic(), new NoGrouping));
    EXPECT_EQ(format.groupSeparator, "");
    EXPECT_EQ(Format(format, "{0:N1}", 1234567.25), "1234567.3");
}

TEST(NumberFormat, CurrentCLocaleIsRead) {
    // Copied into a string, because a later setlocale call may overwrite the buffer returned here.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "C");
    const NumberFormat format = NumberFormat::FromCurrentLocale();
    std::setlocale(LC_ALL, previous.c_str());
    // The C locale has a decimal point and no digit grouping.
    EXPECT_EQ(format.decimalSeparator, ".");
    EXPECT_EQ(format.groupSeparator, "");
}

TEST(NumberFormat, MultiByteSeparatorsAreWrittenWhole) {
    const NumberFormat format{"\xE2\x80\xAF", ","};
    // The literal is split after each separator because a hex escape takes in all hex digits that
    // follow, and would swallow the "234".
    EXPECT_EQ(Format(format, "{0:N2}", -1234567.5), "-1\xE2\x80\xAF"
                                                    "234\xE2\x80\xAF"
                                                    "567,50");
}

} // namespace
} // namespace floorbound
