/*
 * Checks TryFormat through tables of finished results, each row pairing the text and validity it
 * returned with what is expected. The groups go from argument types and alignment through number
 * formats to literal braces and malformed input. A bad placeholder is never fatal: it stays in the
 * text as written, the rest is still filled in, and valid turns false.
 */
#include "engine/text/TextFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace floorbound {
namespace {

struct Wave {
    int number = 0;
    std::string ToString() const { return "wave " + std::to_string(number); }
};

} // namespace

// Found by argument-dependent lookup, as game types declare theirs.
struct Coins {
    long long amount = 0;
};
std::string ToString(const Coins& coins) {
    return std::to_string(coins.amount) + " coins";
}

namespace {

struct FormatCase {
    const char* name;
    // Computed while the table is being built, so every call in a table has run before its first
    // row is checked.
    FormatResult actual;
    std::string expected;
    // Rows leave this out unless the format string contains something that cannot be applied.
    bool valid = true;
};

void ExpectCases(const std::vector<FormatCase>& cases) {
    for (const FormatCase& row : cases) {
        // Non-fatal checks labelled with the row's name, so one bad row does not hide the others.
        EXPECT_EQ(row.actual.text, row.expected) << row.name;
        EXPECT_EQ(row.actual.valid, row.valid) << row.name;
    }
}

TEST(TextFormat, FillsPlaceholdersWithEachArgumentType) {
    // Typed as a C string pointer, so that the null is passed as text.
    const char* noText = nullptr;
    const std::string name = "Titan";
    // The other six elements are zero, so the text has to end after "ab" and not run to the full
    // eight.
    const char buffer[8] = {'a', 'b'};
    // Character types split two ways: a char is written as a character, while an 8-bit unsigned
    // integer is written as a number, so 200 gives "200".
    ExpectCases({
        {"indexed", TryFormat("Wave {0} of {1}", 3, 10), "Wave 3 of 10"},
        {"reordered and repeated", TryFormat("{1}{0}{1}", "a", "b"), "bab"},
        {"no placeholders", TryFormat("plain"), "plain"},
        {"booleans", TryFormat("{0} {1}", true, false), "True False"},
        {"char is a character", TryFormat("[{0}]", 'x'), "[x]"},
        {"byte is a number", TryFormat("{0}", static_cast<std::uint8_t>(200)), "200"},
        {"null C string is empty", TryFormat("[{0}]", noText), "[]"},
        {"character buffer ends at its zero", TryFormat("[{0}]", buffer), "[ab]"},
        {"std::string and string_view", TryFormat("{0}/{1}", name, std::string_view("Boss")), "Titan/Boss"},
        {"most negative 64-bit", TryFormat("{0}", std::numeric_limits<std::int64_t>::min()),
         "-9223372036854775808"},
        {"largest unsigned 64-bit", TryFormat("{0}", std::numeric_limits<std::uint64_t>::max()),
         "18446744073709551615"},
        {"member ToString", TryFormat("{0}", Wave{4}), "wave 4"},
        {"free ToString", TryFormat("{0}", Coins{12}), "12 coins"},
        {"text ignores number formats", TryFormat("{0:F2}", "abc"), "abc"},
    });
}

TEST(TextFormat, AlignsToWidthInCharacters) {
    // A positive width aligns right and a negative one left. Width counts characters, not bytes:
    // the two-byte character in a width of 3 gets two spaces, not one. Number formatting comes
    // first, so {0,8:F2} pads the four characters of "3.14" with four spaces.
    ExpectCases({
        {"right", TryFormat("[{0,5}]", 42), "[   42]"},
        {"left", TryFormat("[{0,-5}]", 42), "[42   ]"},
        {"wider text is not cut", TryFormat("[{0,2}]", 12345), "[12345]"},
        {"multi-byte character counts once", TryFormat("[{0,3}]", "\xC3\xA9"), "[  \xC3\xA9]"},
        {"width with format", TryFormat("[{0,8:F2}]", 3.14159), "[    3.14]"},
        {"spaces around width", TryFormat("[{0 , -3}]", 7), "[7  ]"},
    });
}

TEST(TextFormat, FixedAndGroupedRoundHalfAwayFromZeroOnTheDecimalText) {
    // Rounding works on the shortest decimal text of the value, so a tie is judged by the digits a
    // reader would see. Grouping follows rounding: 999999.5 carries to 1000000 and only then
    // becomes "1,000,000". The sign is settled last, so -0.004, which rounds to zero, loses it. A
    // float uses its own short text: 0.1f to nine places is 0.100000000, where widening it to
    // double first would give 0.100000001.
    ExpectCases({
        // 2.675 and 0.125 are stored as 2.67499999... and exactly 0.125: both round up.
        {"F2 of 2.675", TryFormat("{0:F2}", 2.675), "2.68"},
        {"F2 of 0.125", TryFormat("{0:F2}", 0.125), "0.13"},
        {"F0 of 2.5", TryFormat("{0:F0}", 2.5), "3"},
        {"F0 of -2.5", TryFormat("{0:F0}", -2.5), "-3"},
        {"F2 below half", TryFormat("{0:F2}", 1.2349), "1.23"},
        {"carry through nines", TryFormat("{0:F2}", 9.995), "10.00"},
        {"carry into a new digit", TryFormat("{0:F0}", 999.5), "1000"},
        {"tiny rounds up to a first digit", TryFormat("{0:F1}", 0.05), "0.1"},
        {"rounded to zero has no sign", TryFormat("{0:F2}", -0.004), "0.00"},
        {"negative zero has no sign", TryFormat("{0:F1}", -0.0), "0.0"},
        {"float keeps its own digits", TryFormat("{0:F9}", 0.1f), "0.100000000"},
        {"default precision is 2", TryFormat("{0:F}", 1.0), "1.00"},
        {"lower-case letter", TryFormat("{0:f1}", 1.25f), "1.3"},
        {"integer with decimals", TryFormat("{0:F2}", 5), "5.00"},
        {"large value", TryFormat("{0:F0}", 1e20), "100000000000000000000"},
        {"N0 groups", TryFormat("{0:N0}", 1234567), "1,234,567"},
        {"N0 negative", TryFormat("{0:N0}", -2500.0), "-2,500"},
        {"N0 below one", TryFormat("{0:N0}", 0.4), "0"},
        {"N0 short number", TryFormat("{0:N0}", 100), "100"},
        {"N2 rounds", TryFormat("{0:N2}", 1234.5678), "1,234.57"},
        {"N0 carry adds a group", TryFormat("{0:N0}", 999999.5), "1,000,000"},
        {"not a number", TryFormat("{0:F2}", std::numeric_limits<double>::quiet_NaN()), "NaN"},
        {"infinity", TryFormat("{0:N0}", -std::numeric_limits<float>::infinity()), "-Infinity"},
    });
}

TEST(TextFormat, IntegerFormats) {
    // D pads the digits and leaves the sign out of the count, so -5 becomes "-005". X shows the
    // two's complement at the argument's own size: eight digits for an int of -1, but "FE" for an
    // 8-bit -2. A conversion that widened the byte first would print extra F digits. On
    // floating-point arguments both letters count as invalid.
    ExpectCases({
        {"D3 pads", TryFormat("{0:D3}", 5), "005"},
        {"D3 negative", TryFormat("{0:D3}", -5), "-005"},
        {"D2 does not cut", TryFormat("{0:D2}", 1234), "1234"},
        {"X2", TryFormat("{0:X2}", 255), "FF"},
        {"x4", TryFormat("{0:x4}", 10), "000a"},
        {"X of a negative int shows its 32 bits", TryFormat("{0:X}", -1), "FFFFFFFF"},
        {"X of a negative byte shows its 8 bits", TryFormat("{0:X}", static_cast<std::int8_t>(-2)), "FE"},
        {"D does not apply to floats", TryFormat("{0:D3}", 5.0), "{0:D3}", false},
        {"X does not apply to floats", TryFormat("{0:X}", 5.0f), "{0:X}", false},
    });
}

TEST(TextFormat, PlainFloatsUseTheirShortestText) {
    // The notation depends on the decimal exponent. From -4 to 14 the number is written out, so
    // 0.0001 and the fifteen-digit 123456789012345 stay plain; 1.5e15 and 0.00001 fall outside and
    // get an exponent with a sign and at least two digits. One third as a float stops at the eight
    // digits that identify it.
    ExpectCases({
        {"tenth", TryFormat("{0}", 0.1), "0.1"},
        {"float third", TryFormat("{0}", 1.0f / 3.0f), "0.33333334"},
        {"whole", TryFormat("{0}", 100.0f), "100"},
        {"fourteen digits", TryFormat("{0}", 123456789012345.0), "123456789012345"},
        {"exponent from 15", TryFormat("{0}", 1.5e15), "1.5E+15"},
        {"small fixed", TryFormat("{0}", 0.0001), "0.0001"},
        {"exponent below -4", TryFormat("{0}", -0.00001), "-1E-05"},
        {"negative zero", TryFormat("{0}", -0.0f), "0"},
    });
}

TEST(TextFormat, DoubledBracesAreLiteral) {
    // Braces pair up from the left: "{{{0}}}" reads as an escaped brace, the placeholder {0}, then
    // an escaped closing brace. The escapes are also resolved when no arguments are passed.
    ExpectCases({
        {"around a placeholder", TryFormat("{{{0}}}", 1), "{1}"},
        {"without arguments", TryFormat("{{0}}"), "{0}"},
        {"in text", TryFormat("a {{ b }} c"), "a { b } c"},
    });
}

TEST(TextFormat, MalformedPlaceholdersStayAsWritten) {
    // Only the faulty part stays as written. In "{0{1}" the second opening brace ends the first
    // attempt, so "{0" is copied and {1} still becomes "b". The numeric limits matter too: the
    // twenty-digit index is larger than an unsigned 64-bit integer can hold, so it has to be
    // rejected and not wrapped round to a valid index.
    ExpectCases({
        {"unclosed", TryFormat("Wave {0", 1), "Wave {0", false},
        {"unclosed after a good one", TryFormat("{0} {1:F2", 1, 2), "1 {1:F2", false},
        {"index past the arguments", TryFormat("{0} of {1}", 1), "1 of {1}", false},
        {"no index", TryFormat("{}", 1), "{}", false},
        {"not a number", TryFormat("{0} {x}", 1), "1 {x}", false},
        {"negative index", TryFormat("{-1}", 1), "{-1}", false},
        {"lone closing brace", TryFormat("a } {0}", 1), "a } 1", false},
        {"opening brace inside", TryFormat("{0{1}", "a", "b"), "{0b", false},
        {"unknown format", TryFormat("{0:Q}", 1), "{0:Q}", false},
        {"precision over two digits", TryFormat("{0:F100}", 1.0), "{0:F100}", false},
        {"width over the limit", TryFormat("{0,100000}", 1), "{0,100000}", false},
        {"huge index", TryFormat("{99999999999999999999}", 1), "{99999999999999999999}", false},
        {"text after width", TryFormat("{0,5x}", 1), "{0,5x}", false},
    });
    // Format returns the same partly filled text but gives the caller no validity flag.
    EXPECT_EQ(Format("{0} of {1}", 1), "1 of {1}");
}

} // namespace
} // namespace floorbound
