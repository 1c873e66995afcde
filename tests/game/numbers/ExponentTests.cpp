/*
 * Checks a table that names powers of one thousand, the lookup into it by decimal exponent, and
 * the text forms of unsigned 64-bit numbers that use those names. The lookup rows sit at the edges
 * of the table, and the text rows around the points where the leading group or its decimals
 * change.
 */
#include "game/numbers/Exponent.h"
#include "game/numbers/ExponentExtentions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace floorbound {
namespace {

TEST(ExponentTest, EntryIDescribesAPowerOfThreeI) {
    for (std::size_t index = 0; index < Exponent::Exponents.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(Exponent::Exponents[index].digits, static_cast<int>(index) * 3);
        // Only the first entry, for numbers below one thousand, goes without a name.
        EXPECT_EQ(Exponent::Exponents[index].abbr.empty(), index == 0);
        EXPECT_EQ(Exponent::Exponents[index].name.empty(), index == 0);
    }
    EXPECT_EQ(Exponent::Exponents.back().abbr, "Ducn");
}

struct LookupCase {
    int exponent;
    int digits;
    const char* abbr;
    const char* name;
};

// An exponent between two entries takes the lower one, so 4 gives 3 and 308 gives 306. Negative
// exponents give the unnamed first entry, and 309 already gives infinity.
TEST(ExponentTest, GetExponentAtTheEndsOfTheTable) {
    const std::vector<LookupCase> cases{
        {-5, 0, "", ""},
        {0, 0, "", ""},
        {2, 0, "", ""},
        {3, 3, "K", "Thousand"},
        {4, 3, "K", "Thousand"},
        {189, 189, "Dus", "Duosexagintillio"},
        {308, 306, "Uncn", "Uncentillion"},
        {309, 999, ".INF", "Infinity"},
        {100000, 999, ".INF", "Infinity"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.exponent);
        const ExponentName found = Exponent::GetExponent(entry.exponent);
        EXPECT_EQ(found.digits, entry.digits);
        EXPECT_EQ(found.abbr, entry.abbr);
        EXPECT_EQ(found.name, entry.name);
    }
}

struct NamingCase {
    std::uint64_t current;
    bool abbriviate;
    // When false, a three-digit leading group moves up to the next name: 123456 reads 0.12 M
    // instead of 123.45 K.
    bool noZeroLead;
    // Decimals are cut, not rounded: 123.456 at two places reads 123.45. Zero or a negative count
    // keeps the point, as in "1. K", and numbers below 1000 get neither decimals nor a name.
    int floating;
    const char* expected;
};

TEST(ExponentExtentionsTest, GetExponentKeepsTheLeadingGroup) {
    const std::vector<NamingCase> cases{
        {1234567, true, true, 2, "1.23 M"},
        {1234567, false, true, 2, "1.23 Million"},
        {123456, true, true, 2, "123.45 K"},
        {123456, true, false, 2, "0.12 M"},
        {1000, true, true, 2, "1.00 K"},
        {999, true, true, 2, "999"},
        {12, true, true, 2, "12"},
        {0, true, true, 2, "0"},
        {std::numeric_limits<std::uint64_t>::max(), true, true, 2, "18.44 Qn"},
        // Other decimal counts name the power of the leading group too.
        {1234567, true, true, 4, "1.2345 M"},
        {1234, true, true, 0, "1. K"},
        {1234, true, true, -3, "1. K"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.current);
        SCOPED_TRACE(entry.floating);
        EXPECT_EQ(ExponentExtentions::GetExponent(entry.current, entry.abbriviate, entry.noZeroLead,
                                                  entry.floating),
                  entry.expected);
    }
}

TEST(ExponentExtentionsTest, NamedForms) {
    EXPECT_EQ(ExponentExtentions::ToStringShortName(1234567), "1.23 M");
    EXPECT_EQ(ExponentExtentions::ToStringLongName(123456), "123.45 Thousand");
    // The largest value shows that every digit survives; a detour through double would change the
    // last ones.
    EXPECT_EQ(ExponentExtentions::ToStringAllDigits(std::numeric_limits<std::uint64_t>::max()),
              "18446744073709551615");
}

} // namespace
} // namespace floorbound
