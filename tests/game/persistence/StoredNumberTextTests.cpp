/*
 * Checks that stored floats and ints survive as text on devices with different number formats. One
 * test formats floats and parses them back under two formats; the other parses given texts,
 * including ones that must be refused with std::nullopt.
 */
#include "game/persistence/StoredNumberText.h"

#include <gtest/gtest.h>

#include <limits>

namespace floorbound {
namespace {

// The second member is the decimal separator, as "2,5" reads as 2.5 under this format.
const NumberFormat decimalComma{".", ","};

TEST(StoredNumberText, FloatsReadBackExactlyWhateverTheDevicesNumberFormat) {
    const float values[] = {0.1f,  2.5f,    -3.75f, 1.2345678f, 16777216.0f,
                            1e-7f, 3.4e38f, -0.0f,  100.0f,     std::numeric_limits<float>::denorm_min()};
    for (const float value : values) {
        const std::string text = StoredNumberText::FormatFloat(value);
        EXPECT_EQ(text.find(','), std::string::npos) << text;
        for (const NumberFormat& device : {NumberFormat::Invariant(), decimalComma}) {
            const std::optional<float> read = StoredNumberText::ParseFloat(text, device);
            ASSERT_TRUE(read) << text;
            EXPECT_EQ(*read, value) << text;
        }
    }
    EXPECT_EQ(StoredNumberText::FormatFloat(0.1f), "0.1");
    // Seven digits would give 1.234568, which is a different float, so the formatter has to fall
    // back to nine.
    EXPECT_EQ(StoredNumberText::FormatFloat(1.2345678f), "1.23456776") << "9 digits when 7 do not read back";
}

TEST(StoredNumberText, TextInTheDevicesOwnFormatReadsOnThatDevice) {
    struct Case {
        const char* text;
        const NumberFormat& device;
        std::optional<float> expected;
    };
    const NumberFormat invariant = NumberFormat::Invariant();
    // The same "2,5" reads on the comma device and fails on the invariant one, whereas "2.5" reads
    // even on the comma device. Two commas are refused, not taken as grouping.
    const Case cases[] = {
        {"2,5", decimalComma, 2.5f}, {"-0,125", decimalComma, -0.125f},     {"2,5", invariant, std::nullopt},
        {"2.5", decimalComma, 2.5f}, {"abc", decimalComma, std::nullopt},   {"", invariant, std::nullopt},
        {" 7 ", invariant, 7.0f},    {"1,2,3", decimalComma, std::nullopt},
    };
    for (const Case& testCase : cases) {
        EXPECT_EQ(StoredNumberText::ParseFloat(testCase.text, testCase.device), testCase.expected)
            << testCase.text;
    }
    EXPECT_EQ(StoredNumberText::ParseInt("-42"), -42);
    // This is one above the largest 32-bit int, so it must be refused and not wrap to a negative
    // number.
    EXPECT_EQ(StoredNumberText::ParseInt("2147483648"), std::nullopt);
    EXPECT_EQ(StoredNumberText::ParseInt("4.5"), std::nullopt);
}

} // namespace
} // namespace floorbound
