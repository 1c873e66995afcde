/*
 * Checks the number type that holds an amount as a mantissa times a power of ten, from conversion
 * and arithmetic through comparison and rounding to display text. In normal form the exponent
 * moves in steps of three and a positive mantissa of a thousand or more is carried up, while zero
 * and negative amounts are held whole at exponent 0. Most checks are tables whose values are
 * computed while the table is built, followed by a loop that compares the stored parts or the
 * text. Two fixtures hold global state steady: one the development log, the other the C locale.
 */
#include "game/numbers/BigValue.h"

#include "engine/core/DevLog.h"
#include "engine/core/EngineLog.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <string>
#include <string_view>
#include <vector>

namespace floorbound {
namespace {

// Compared with the whole logged message, so the two texts must stay identical.
constexpr std::string_view safetyWarning = "BigValue Safety triggered!";

// A value with exactly these parts, not normalised.
BigValue Make(double mantissa, std::int64_t exponent) {
    BigValue value;
    value.CoreValue(mantissa);
    value.CoreExponent(exponent);
    return value;
}

void ExpectParts(const BigValue& actual, double mantissa, std::int64_t exponent) {
    // The tolerance is relative to the expected mantissa, so an expected 0 has to match exactly.
    // The stored parts are read directly because Value() may realign the number it reads.
    EXPECT_NEAR(actual.CoreValue(), mantissa, std::fabs(mantissa) * 1e-12);
    EXPECT_EQ(actual.CoreExponent(), exponent);
}

// log10 of the magnitude, for values beyond the range of a double.
double Magnitude(const BigValue& value) {
    // A mantissa of 1e8 at exponent 300 gives 8 + 300 = 308. The amount must not be zero, whose
    // logarithm is minus infinity.
    return std::log10(std::fabs(value.CoreValue())) + static_cast<double>(value.CoreExponent());
}

// Safety warnings are development diagnostics: switched on and captured for each test.
class BigValueTest : public ::testing::Test {
protected:
    void SetUp() override {
        wasEnabled = DevLog::Enabled();
        DevLog::SetEnabled(true);
    }
    void TearDown() override { DevLog::SetEnabled(wasEnabled); }

    int SafetyWarnings() const {
        int count = 0;
        for (const auto& entry : log.Entries()) {
            // The conditional applies to the whole test before it: both level and text have to
            // match for an entry to count.
            count += entry.level == LogLevel::warning && entry.message == safetyWarning ? 1 : 0;
        }
        return count;
    }

    // A member, so it is capturing before SetUp switches the log on and for the whole test body.
    ScopedLogCapture log;
    bool wasEnabled = true;
};

// One table row: a computed value and the two parts it should be stored as. The expression is
// evaluated inside the test body, so any warning it causes reaches the fixture's log.
struct PartsCase {
    const char* name;
    BigValue value;
    double mantissa;
    std::int64_t exponent;
};

TEST_F(BigValueTest, ConversionFromFloatLeavesNormalForm) {
    // 1234567 is divided by a thousand twice and ends as 1.234567 at exponent 6, while 999.5 is
    // already below a thousand. -2500 is past a thousand in size and still stays at exponent 0.
    const std::vector<PartsCase> cases{
        {"just below a thousand stays", BigValue(999.5), 999.5, 0},
        {"a thousand moves up", BigValue(1000), 1, 3},
        {"millions", BigValue(1234567), 1.234567, 6},
        {"below a billion", BigValue(999999999), 999.999999, 6},
        {"fractions stay at 0", BigValue(0.25), 0.25, 0},
        {"zero", BigValue(0), 0, 0},
        {"negatives stay whole", BigValue(-2500), -2500, 0},
        {"large negatives stay whole", BigValue(-5e6), -5e6, 0},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        ExpectParts(entry.value, entry.mantissa, entry.exponent);
    }
    EXPECT_EQ(SafetyWarnings(), 0);
}

TEST_F(BigValueTest, ValueReadsTheAlignedMantissaAndWritesFromTheCurrentExponent) {
    BigValue unaligned = Make(1.5, 4);
    // Reading is not neutral: 1.5 at exponent 4 becomes 15 at exponent 3, the multiple of three
    // below, and the object keeps the new form.
    EXPECT_DOUBLE_EQ(unaligned.Value(), 15);
    EXPECT_EQ(unaligned.CoreExponent(), 3);

    BigValue copied;
    // Copying through SetValue aligns as well, so the copy doesn't take over exponent 4.
    copied.SetValue(Make(1.5, 4));
    ExpectParts(copied, 15, 3);

    // Writing replaces the mantissa, keeps the exponent the value had, and then normalises. 2500
    // written at exponent 6 means 2500 million and becomes 2.5 at exponent 9; -5 written there
    // means -5 million and comes down to exponent 0.
    const std::vector<PartsCase> writes{
        {"x million",
         [] {
             auto v = Make(1, 6);
             v.Value(2.5);
             return v;
         }(),
         2.5, 6},
        {"carries up",
         [] {
             auto v = Make(1, 6);
             v.Value(2500);
             return v;
         }(),
         2.5, 9},
        {"negative comes down to 0",
         [] {
             auto v = Make(1, 6);
             v.Value(-5);
             return v;
         }(),
         -5e6, 0},
        {"zero comes down to 0",
         [] {
             auto v = Make(1, 12);
             v.Value(0);
             return v;
         }(),
         0, 0},
        {"negative exponent comes up",
         [] {
             auto v = Make(1, -3);
             v.Value(5);
             return v;
         }(),
         0.005, 0},
    };
    for (const auto& entry : writes) {
        SCOPED_TRACE(entry.name);
        ExpectParts(entry.value, entry.mantissa, entry.exponent);
    }
}

TEST_F(BigValueTest, ArithmeticAlignsAndNormalises) {
    // Operands are brought to a common exponent first: 999 becomes 0.999 thousand, and 5 + 0.999 =
    // 5.999. Results are normalised again, so 600 + 500 = 1100 thousand turns into 1.1 million,
    // and 1 - 0.001 million into 999 thousand.
    const std::vector<PartsCase> cases{
        {"5 thousand + 999", Make(5, 3) + 999, 5.999, 3},
        {"999 + 5 thousand", BigValue(999) + Make(5, 3), 5.999, 3},
        {"carry into the next power", Make(600, 3) + Make(500, 3), 1.1, 6},
        {"negative + thousand", BigValue(-5000) + Make(1, 3), -4000, 0},
        {"two negatives", BigValue(-2500) + BigValue(-2500), -5000, 0},
        {"1 thousand - 2 thousand", Make(1, 3) - Make(2, 3), -1000, 0},
        {"5 thousand - 999", Make(5, 3) - 999, 4.001, 3},
        {"1 million - 1 thousand", Make(1, 6) - Make(1, 3), 999, 3},
        {"negative - thousand", BigValue(-5000) - Make(1, 3), -6000, 0},
        {"equal amounts beyond the step limit give zero", Make(1, 303) - Make(1, 303), 0, 0},
        {"2 thousand x 3 million", Make(2, 3) * Make(3, 6), 6, 9},
        {"500 x 500", BigValue(500) * 500, 250, 3},
        {"negative x thousand", BigValue(-5000) * Make(1, 3), -5e6, 0},
        {"times zero", Make(5, 6) * 0, 0, 0},
        {"1 / 1 thousand", BigValue(1) / Make(1, 3), 0.001, 0},
        {"3 million / 2 thousand", Make(3, 6) / Make(2, 3), 1.5, 3},
        {"5 thousand / -5", Make(5, 3) / -5, -1000, 0},
        {"division by zero leaves the dividend", Make(5, 3) / 0, 5, 3},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        ExpectParts(entry.value, entry.mantissa, entry.exponent);
    }
    // Covers every row above, including the subtraction at exponent 303, which must reach zero
    // without running a loop to its limit.
    EXPECT_EQ(SafetyWarnings(), 0);
}

// The argument is the very object being changed, so an operation that wrote one part before
// reading the other would work with a half-changed operand. 5 thousand doubles to 10, squares to
// 100 million, and minus itself is 0.
TEST_F(BigValueTest, InPlaceOperationsAcceptThemselvesAsArgument) {
    BigValue value = Make(5, 3);
    value.AddValue(value);
    ExpectParts(value, 10, 3);
    value.MultiplyValue(value);
    ExpectParts(value, 100, 6);
    value.SubtractValue(value);
    ExpectParts(value, 0, 0);
}

// These rows expect a size and a sign, not exact parts, because the result may be left outside
// normal form.
struct FarApartCase {
    const char* name;
    BigValue value;
    double magnitude; // log10 of the expected amount
    bool negative;
};

// A double carries about 16 digits, so 5 beside 1e201 can't alter the result. What matters is that
// the larger operand keeps its size and sign, whichever side it stands on.
TEST_F(BigValueTest, OperandsFarApartKeepTheLargerOne) {
    const std::vector<FarApartCase> cases{
        {"small added to huge", Make(1, 201) + 5, 201, false},
        {"huge added to small", BigValue(5) + Make(1, 201), 201, false},
        {"large negative added to far larger", BigValue(-1e150) + Make(1, 252), 252, false},
        {"small minus huge", BigValue(5) - Make(1, 201), 201, true},
        {"huge minus small", Make(1, 201) - 5, 201, false},
        {"huge minus a large negative", Make(1, 201) - BigValue(-1e150), 201, false},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        // Compares logarithms, so the same amount passes however it is split between mantissa and
        // exponent.
        EXPECT_NEAR(Magnitude(entry.value), entry.magnitude, 1e-9);
        EXPECT_EQ(entry.value.CoreValue() < 0, entry.negative);
        if (entry.negative) {
            EXPECT_EQ(entry.value.CoreExponent(), 0) << "negative amounts are held whole at exponent 0";
        }
    }
}

TEST_F(BigValueTest, LoopsStopAtTheStepLimitWithOneWarning) {
    const BigValue huge(1e308);
    // One warning for the whole loop and not one per step.
    EXPECT_EQ(SafetyWarnings(), 1);
    // Left as far as the loop got: a hundred steps of a thousand.
    ExpectParts(huge, 1e8, 300);

    // The addition reaches a limit too and adds one warning of its own, yet the sum keeps its
    // size.
    const BigValue sum = Make(1, 201) + 5;
    EXPECT_EQ(SafetyWarnings(), 2);
    EXPECT_NEAR(Magnitude(sum), 201, 1e-9);
}

// Less, equal and greater are separate fields because two forms of one number can make all three
// false, so none can be derived from the others.
struct ComparisonCase {
    const char* name;
    BigValue a;
    BigValue b;
    bool less;
    bool equal;
    bool greater;
    int compareTo;
};

TEST_F(BigValueTest, ComparisonsOrderByMagnitude) {
    const std::vector<ComparisonCase> cases{
        {"5 thousand above 50", Make(5, 3), 50, false, false, true, 1},
        {"999 below a thousand", 999, Make(1, 3), true, false, false, -1},
        {"a thousand above 999.5", Make(1, 3), 999.5, false, false, true, 1},
        {"a million above 999 thousand", Make(1, 6), Make(999, 3), false, false, true, 1},
        {"negative below 1", -2500, 1, true, false, false, -1},
        {"negative below a thousand", -2500, Make(1, 3), true, false, false, -1},
        {"negatives", -5000, -2500, true, false, false, -1},
        {"zero below a fraction", 0, 0.25, true, false, false, -1},
        {"equal", Make(1.5, 3), Make(1.5, 3), false, true, false, 0},
        // The same number in two forms is neither less nor equal; CompareTo calls it greater.
        {"unnormalised twin", Make(1000, 0), Make(1, 3), false, false, false, 1},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(entry.a < entry.b, entry.less);
        EXPECT_EQ(entry.a > entry.b, entry.greater);
        EXPECT_EQ(entry.a == entry.b, entry.equal);
        EXPECT_EQ(entry.a != entry.b, !entry.equal);
        // For the unnormalised twin both sides are false, so neither <= nor >= holds, and neither
        // may be written as the negation of the opposite strict comparison.
        EXPECT_EQ(entry.a <= entry.b, entry.less || entry.equal);
        EXPECT_EQ(entry.a >= entry.b, entry.greater || entry.equal);
        EXPECT_EQ(entry.a.CompareTo(entry.b), entry.compareTo);
    }
}

TEST_F(BigValueTest, MinAndMaxKeepTheFirstOnATie) {
    ExpectParts(BigValue::Min(Make(5, 3), 50), 50, 0);
    ExpectParts(BigValue::Max(-2500, 1), 1, 0);
    // -0.0 and 0 compare equal and differ only in the sign bit, which shows which argument came
    // back.
    const BigValue negativeZero(-0.0);
    EXPECT_TRUE(std::signbit(BigValue::Min(negativeZero, 0).CoreValue()));
    EXPECT_TRUE(std::signbit(BigValue::Max(negativeZero, 0).CoreValue()));
}

TEST_F(BigValueTest, HashFollowsEquality) {
    // Pins the hash of one known value, so a change to the formula shows up here.
    EXPECT_EQ(Make(1, 3).GetHashCode(), -1081081216);
    ASSERT_EQ(BigValue(0), BigValue(-0.0));
    // The two zeros differ in their bits but are equal, so a hash of the raw bits would break the
    // rule that equal values share a hash.
    EXPECT_EQ(BigValue(0).GetHashCode(), BigValue(-0.0).GetHashCode());
}

TEST_F(BigValueTest, PowAndLerp) {
    // 2^10 = 1024 is stored as 1.024 at exponent 3, and a negative power gives the reciprocal: 1 /
    // 2000 = 0.0005, which stays at exponent 0. Lerp adds the fraction t of the distance, 1000 +
    // 0.5 × 2000 = 2000, and limits t to the range from 0 to 1.
    const std::vector<PartsCase> cases{
        {"2^10", BigValue::Pow(2, 10), 1.024, 3},
        {"x^0", BigValue::Pow(Make(7, 6), 0), 1, 0},
        {"x^1", BigValue::Pow(10, 1), 10, 0},
        {"thousand cubed", BigValue::Pow(Make(1, 3), 3), 1, 9},
        {"negative base", BigValue::Pow(-2, 3), -8, 0},
        {"2^-2", BigValue::Pow(2, -2), 0.25, 0},
        {"2 thousand^-1", BigValue::Pow(Make(2, 3), -1), 0.0005, 0},
        {"halfway", BigValue::Lerp(Make(1, 3), Make(3, 3), 0.5f), 2, 3},
        {"a quarter of a million", BigValue::Lerp(0, Make(1, 6), 0.25f), 250, 3},
        {"towards a negative", BigValue::Lerp(Make(1, 3), -1000, 0.5f), 0, 0},
        {"t below 0 gives a", BigValue::Lerp(Make(1, 3), Make(3, 3), -1), 1, 3},
        {"t above 1 gives b", BigValue::Lerp(Make(1, 3), Make(3, 3), 2), 3, 3},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        ExpectParts(entry.value, entry.mantissa, entry.exponent);
    }
}

TEST_F(BigValueTest, CeilAndFloorRoundOnlyAtExponentZero) {
    EXPECT_EQ(BigValue(2.3).Ceiled(), BigValue(3));
    EXPECT_EQ(BigValue(2.3).Floored(), BigValue(2));
    EXPECT_EQ(BigValue(-2.3).Ceiled(), BigValue(-2));
    EXPECT_EQ(BigValue(-2.3).Floored(), BigValue(-3));
    // The mantissa 1.5 has a fraction but the amount, 1500, is whole. Rounding the mantissa here
    // would turn it into 2000 or 1000.
    EXPECT_EQ(Make(1.5, 3).Ceiled(), Make(1.5, 3));
    EXPECT_EQ(Make(1.5, 3).Floored(), Make(1.5, 3));
}

// One value with its expected result in each of the three target types, since the limits differ by
// type.
struct ConversionCase {
    const char* name;
    BigValue value;
    std::int32_t asInt;
    std::int64_t asLong;
    float asFloat;
};

TEST_F(BigValueTest, ConversionsTruncateAndStopAtTheLimits) {
    using Int = std::numeric_limits<std::int32_t>;
    using Long = std::numeric_limits<std::int64_t>;
    const float infinity = std::numeric_limits<float>::infinity();
    // 5 billion is above the largest 32-bit integer, 2,147,483,647, but fits 64 bits, so only the
    // int result stops at its limit. -1e20 is below both minimums, while a float still holds it.
    const std::vector<ConversionCase> cases{
        {"1.5 thousand", Make(1.5, 3), 1500, 1500, 1500.0f},
        {"negative", -2500, -2500, -2500, -2500.0f},
        {"truncated toward zero", 2.9, 2, 2, 2.9f},
        {"negative truncated toward zero", -2.9, -2, -2, -2.9f},
        {"5 billion beyond an int", Make(5, 9), Int::max(), 5'000'000'000, 5e9f},
        {"large negative", -1e20, Int::min(), Long::min(), -1e20f},
        {"largest value", BigValue::MaxValue(), Int::max(), Long::max(), infinity},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(entry.value.ToInt(), entry.asInt);
        EXPECT_EQ(entry.value.ToLong(), entry.asLong);
        EXPECT_FLOAT_EQ(entry.value.ToFloat(), entry.asFloat);
    }
}

TEST_F(BigValueTest, LargestValueStaysLargestWhenScaled) {
    const BigValue largest = BigValue::MaxValue();
    // If the exponent overflowed and wrapped round, the product would look tiny and fail this
    // comparison.
    EXPECT_GT(largest * Make(1, 3), Make(1, 300));
    EXPECT_GT(largest, largest / Make(1, 3));
    // The reciprocal of the largest value has to come out small, with no overflow on the way down.
    EXPECT_LT(BigValue(1) / largest, 1);
}

TEST_F(BigValueTest, RecordFormIsMantissaThenExponent) {
    // The overload is chosen by the field's type, so the double lands in mantissa and the 64-bit
    // integer in exponent. The names are kept in the order of the calls, which is the order under
    // test.
    struct Recorder {
        std::vector<std::string> names;
        double mantissa = 0;
        std::int64_t exponent = 0;
        void operator()(std::string_view name, double& field) {
            names.emplace_back(name);
            mantissa = field;
        }
        void operator()(std::string_view name, std::int64_t& field) {
            names.emplace_back(name);
            exponent = field;
        }
    } recorder;
    BigValue value(1500);
    // Fields passes the members by reference, which lets one visitor interface serve both reading
    // and writing.
    value.Fields(recorder);
    EXPECT_EQ(recorder.names, (std::vector<std::string>{"coreValue", "coreExponent"}));
    EXPECT_DOUBLE_EQ(recorder.mantissa, 1.5);
    EXPECT_EQ(recorder.exponent, 3);
}

// The text is formatted while the table is built, so each row fixes its own method, limit and
// number format.
struct DisplayCase {
    const char* name;
    std::string text;
    const char* expected;
};

// Pins the C locale for the tests that format with the device's separators.
class BigValueDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied into a string because setlocale returns a pointer to storage that the next call
        // may overwrite.
        previousLocale = std::setlocale(LC_ALL, nullptr);
        std::setlocale(LC_ALL, "C");
    }
    void TearDown() override { std::setlocale(LC_ALL, previousLocale.c_str()); }

    std::string previousLocale;
};

TEST_F(BigValueDisplayTest, DisplayStrings) {
    const NumberFormat commas = NumberFormat::Invariant();
    // Abbreviated amounts are cut, so 1.239 thousand reads 1.23K where rounding would give 1.24K,
    // but whole amounts at exponent 0 are rounded. The limit is compared with the exponent: 1500
    // has exponent 3, so it is written out below a limit of 6 and abbreviated at a limit of 3. In
    // the decimal form -2500 is below 100 and so gets two decimals.
    const std::vector<DisplayCase> cases{
        {"cut to two decimals", BigValue(1239).ValueString(commas), "1.23K"},
        {"999.99 thousand", BigValue(999990).ValueString(commas), "999.99K"},
        {"millions", BigValue(5e6).ValueString(commas), "5.00M"},
        {"near the end of the table", Make(1.5, 306).ValueString(commas), "1.50Uncn"},
        {"beyond the table", Make(1, 309).ValueString(commas), "1.00.INF"},
        {"the largest value is beyond the table", BigValue::MaxValue().ValueString(commas), "1.00.INF"},
        {"fraction at exponent 0", BigValue(0.4).ValueString(commas), "0"},
        {"half rounds away from zero", BigValue(999.5).ValueString(commas), "1,000"},
        {"negative grouped", BigValue(-2500).ValueString(commas), "-2,500"},
        {"large negative grouped", BigValue(-5e6).ValueString(commas), "-5,000,000"},
        {"every digit below the limit", BigValue(1500).ValueStringNonTruncated(6, commas), "1,500"},
        {"millions below the limit", BigValue(1234567).ValueStringNonTruncated(9, commas), "1,234,567"},
        {"abbreviated at the limit", BigValue(1500).ValueStringNonTruncated(3, commas), "1.50K"},
        {"abbreviated beyond the limit", BigValue(2.5e6).ValueStringNonTruncated(6, commas), "2.50M"},
        {"exponent 0 with a limit", BigValue(999).ValueStringNonTruncated(6, commas), "999"},
        {"two decimals when small", BigValue(12.5).ValueStringDecimal(commas), "12.50"},
        {"no decimals from 100", BigValue(150).ValueStringDecimal(commas), "150"},
        {"abbreviated when large", BigValue(1500).ValueStringDecimal(commas), "1.50K"},
        {"fixed decimals are not grouped", BigValue(-2500).ValueStringDecimal(commas), "-2500.00"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(entry.text, entry.expected);
    }
}

TEST_F(BigValueDisplayTest, SeparatorsComeFromTheNumberFormat) {
    // The separators are swapped compared with the invariant format, so a string that ignored the
    // format would show the wrong one.
    NumberFormat dots;
    dots.groupSeparator = ".";
    dots.decimalSeparator = ",";
    EXPECT_EQ(BigValue(-2500).ValueString(dots), "-2.500");
    EXPECT_EQ(BigValue(1239).ValueString(dots), "1,23K");
    EXPECT_EQ(BigValue(12.5).ValueStringDecimal(dots), "12,50");

    // The C locale groups no digits.
    EXPECT_EQ(BigValue(1500).ValueStringNonTruncated(6), "1500");
    EXPECT_EQ(BigValue(1239).ValueString(), "1.23K");
}

// A device locale that groups with "." and writes decimals after ",": the separators reach every display
// string through the locale's number format, whole digits grouped and cut decimals alike.
TEST_F(BigValueDisplayTest, DisplayStringsFollowALocaleWithADecimalComma) {
    // The grouping string holds sizes as byte values, so "\3" is a group of three and not the
    // digit 3. The last size repeats, which gives 1.234.567.
    struct DecimalComma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    // The locale takes ownership of the facet and deletes it when its last user goes, so the plain
    // new needs no matching delete.
    const NumberFormat device =
        NumberFormat::FromLocale(std::locale(std::locale::classic(), new DecimalComma));
    // Repeats amounts from the tables above, so that only the separators differ: the group sign
    // moves to "." and the decimal sign to ",".
    const std::vector<DisplayCase> cases{
        {"cut decimals", BigValue(1239).ValueString(device), "1,23K"},
        {"negative grouped", BigValue(-2500).ValueString(device), "-2.500"},
        {"every digit below the limit", BigValue(1500).ValueStringNonTruncated(6, device), "1.500"},
        {"millions below the limit", BigValue(1234567).ValueStringNonTruncated(9, device), "1.234.567"},
        {"abbreviated at the limit", BigValue(1500).ValueStringNonTruncated(3, device), "1,50K"},
        {"two decimals when small", BigValue(12.5).ValueStringDecimal(device), "12,50"},
        {"abbreviated when large", BigValue(2.5e6).ValueStringDecimal(device), "2,50M"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(entry.text, entry.expected);
    }
}

} // namespace
} // namespace floorbound
