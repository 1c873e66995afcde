/*
 * Converts numbers, booleans and date-times to text and back, and checks the exact text as well as
 * the value that returns. Parsers report success through their result and write to an output
 * argument, which a failed numeric or boolean parse leaves alone. Local date-times depend on the
 * process time zone, so their tests run in a fixture that sets a fixed zone and restores the
 * previous one afterwards.
 */
#include "game/persistence/ScalarText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

namespace floorbound {
namespace {

struct DoubleCase {
    double value;
    std::string_view text;
};

TEST(ScalarText, DoublesUseFifteenDigitsOrSeventeenWhenNeeded) {
    // Fifteen digits are used if they read back to the same value, otherwise seventeen: a third
    // needs the longer form. Exponent form starts below 1E-04 or once the exponent reaches the
    // digit count, so 1e15 at 15 digits uses it, while 10000000000000002 at 17 digits stays fixed.
    // Exponents have at least two digits.
    const DoubleCase cases[] = {
        {0.1, "0.1"},
        {1.0 / 3.0, "0.33333333333333331"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {10000000000000002.0, "10000000000000002"}, // 17 digits, so fixed up to exponent 16
        {1e17, "1E+17"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {-1.5e-6, "-1.5E-06"},
        {DBL_MAX, "1.7976931348623157E+308"},
        {0.0, "0"},
        {-0.0, "-0"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
    };
    for (const DoubleCase& testCase : cases) {
        const std::string text = ScalarText::FormatDouble(testCase.value);
        EXPECT_EQ(text, testCase.text);
        double parsed = 0;
        ASSERT_TRUE(ScalarText::ParseDouble(text, parsed)) << text;
        // NaN is unequal to itself, so it needs a check of its own.
        if (std::isnan(testCase.value)) {
            EXPECT_TRUE(std::isnan(parsed));
        } else {
            EXPECT_EQ(parsed, testCase.value) << text;
            // -0.0 and 0.0 compare equal; only the sign bit tells them apart.
            EXPECT_EQ(std::signbit(parsed), std::signbit(testCase.value)) << text;
        }
    }
}

struct FloatCase {
    float value;
    std::string_view text;
};

TEST(ScalarText, FloatsUseSevenDigitsOrNineWhenNeeded) {
    // The same rule with 7 and 9 digits: 1234567 has exponent 6 and stays fixed, while 1e7 has
    // exponent 7 and switches to exponent form.
    const FloatCase cases[] = {
        {0.1f, "0.1"},
        {1234567.0f, "1234567"},
        {1e7f, "1E+07"},
        {16777216.0f, "16777216"}, // 7 digits give 16777220, so 9 digits and still fixed
        {std::nextafter(1.0f, 2.0f), "1.00000012"},
        {FLT_MAX, "3.40282347E+38"},
        {0.00001f, "1E-05"},
        {-0.0f, "-0"},
    };
    for (const FloatCase& testCase : cases) {
        const std::string text = ScalarText::FormatFloat(testCase.value);
        EXPECT_EQ(text, testCase.text);
        float parsed = 0;
        ASSERT_TRUE(ScalarText::ParseFloat(text, parsed)) << text;
        EXPECT_EQ(parsed, testCase.value) << text;
    }
}

TEST(ScalarText, NumbersReadWithSurroundingWhitespaceAndLeadingPlus) {
    int integer = 0;
    EXPECT_TRUE(ScalarText::ParseInteger(" \t+42\n", integer));
    EXPECT_EQ(integer, 42);
    double number = 0;
    EXPECT_TRUE(ScalarText::ParseDouble(" 2.5E+3 ", number));
    EXPECT_EQ(number, 2500.0);
    bool flag = false;
    EXPECT_TRUE(ScalarText::ParseBoolean(" 1 ", flag));
    EXPECT_TRUE(flag);
}

TEST(ScalarText, TextsOfOtherTypesDoNotReadAndLeaveTheValue) {
    int integer = 5;
    // 2147483648 is one more than a 32-bit int holds. Fractions, a second sign, trailing letters
    // and hexadecimal are refused as a whole; no leading part such as 12 is taken.
    for (const char* text : {"", " ", "1.5", "2147483648", "+-1", "12abc", "0x10"}) {
        EXPECT_FALSE(ScalarText::ParseInteger(text, integer)) << text;
    }
    std::uint8_t byte = 5;
    // Values outside 0 to 255 are refused, not wrapped around to 0 and 255.
    EXPECT_FALSE(ScalarText::ParseInteger("256", byte));
    EXPECT_FALSE(ScalarText::ParseInteger("-1", byte));
    double number = 5;
    // The special values read in the spelling they are written in, INF and NaN, but not in lower
    // case. 1e400 is beyond the range of a double and fails instead of becoming infinity.
    for (const char* text : {"", "1,5", "inf", "nan", "1e400", "0x1p3", "."}) {
        EXPECT_FALSE(ScalarText::ParseDouble(text, number)) << text;
    }
    bool flag = true;
    // Words are case-sensitive, and of the digits 1 is accepted but 2 is not.
    for (const char* text : {"", "yes", "True", "2"}) {
        EXPECT_FALSE(ScalarText::ParseBoolean(text, flag)) << text;
    }
    EXPECT_EQ(integer, 5);
    EXPECT_EQ(byte, 5);
    EXPECT_EQ(number, 5);
    EXPECT_TRUE(flag);
}

// Runs a test in a fixed time zone (central Europe: +01:00 in winter, +02:00 in summer).
class ScalarTextDateTime : public ::testing::Test {
protected:
    // Copies the old zone before replacing it, because the pointer from getenv may no longer be
    // valid after setenv.
    void SetUp() override {
        if (const char* zone = std::getenv("TZ")) {
            previousZone = zone;
        }
        // POSIX counts offsets westward, so -1 means one hour ahead of UTC. Summer time runs from
        // the last Sunday in March to the last Sunday in October.
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        // Makes the C library pick up the changed variable.
        tzset();
    }
    void TearDown() override {
        if (previousZone) {
            setenv("TZ", previousZone->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

    // Empty if the variable was not set, in which case TearDown removes it instead of setting it
    // to an empty text.
    std::optional<std::string> previousZone;
};

struct DateTimeCase {
    DateTime value;
    std::string_view text;
};

TEST_F(ScalarTextDateTime, DateTimesCarryTheirKind) {
    const std::int64_t base = DateTime(2024, 1, 15, 10, 0, 5).Ticks();
    // A tick is 100 ns, so 1,234,500 ticks are 0.12345 s and one tick is the seventh decimal;
    // trailing zeros are dropped. UTC ends in Z, an unspecified kind has no suffix, and local
    // times carry the offset of their own date: +01:00 in January, +02:00 in July.
    const DateTimeCase cases[] = {
        {DateTime::FromTicks(base, DateTimeKind::Utc), "2024-01-15T10:00:05Z"},
        {DateTime::FromTicks(base + 1'234'500, DateTimeKind::Utc), "2024-01-15T10:00:05.12345Z"},
        {DateTime::FromTicks(base + 1, DateTimeKind::Unspecified), "2024-01-15T10:00:05.0000001"},
        {DateTime::FromTicks(base, DateTimeKind::Local), "2024-01-15T10:00:05+01:00"},
        {DateTime(2024, 7, 15, 10, 0, 5, DateTimeKind::Local), "2024-07-15T10:00:05+02:00"},
        {DateTime(1, 1, 1, 0, 0, 0, DateTimeKind::Utc), "0001-01-01T00:00:00Z"},
        {DateTime::FromTicks(DateTime::MaxTicks, DateTimeKind::Unspecified), "9999-12-31T23:59:59.9999999"},
    };
    for (const DateTimeCase& testCase : cases) {
        const std::string text = ScalarText::FormatDateTime(testCase.value);
        EXPECT_EQ(text, testCase.text);
        DateTime parsed;
        ASSERT_TRUE(ScalarText::ParseDateTime(text, parsed)) << text;
        EXPECT_EQ(parsed, testCase.value) << text;
    }
}

TEST_F(ScalarTextDateTime, AnOffsetFromAnotherZoneReadsAsTheSameInstantInLocalTime) {
    DateTime parsed;
    ASSERT_TRUE(ScalarText::ParseDateTime("2024-01-15T10:00:00-05:00", parsed));
    // 10:00 at -05:00 is 15:00 UTC, which is 16:00 in the fixture's winter time.
    EXPECT_EQ(parsed, DateTime(2024, 1, 15, 16, 0, 0, DateTimeKind::Local));
}

TEST_F(ScalarTextDateTime, MalformedDateTimesDoNotRead) {
    DateTime parsed;
    // Among these are a day that does not exist, hour 24, a point without digits, eight decimals
    // where seven is the limit, and an offset hour of one digit.
    for (const char* text : {"", "2024-01-15", "2024-01-15 10:00:00", "2024-02-30T10:00:00",
                             "2024-01-15T24:00:00", "2024-01-15T10:00:00.", "2024-01-15T10:00:00.12345678",
                             "2024-01-15T10:00:00+1:00", "2024-01-15T10:00:00ZZ"}) {
        EXPECT_FALSE(ScalarText::ParseDateTime(text, parsed)) << text;
    }
}

} // namespace
} // namespace floorbound
