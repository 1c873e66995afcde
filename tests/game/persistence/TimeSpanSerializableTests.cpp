/*
 * Checks a time span that is kept as a tick count and stored as a single XML attribute. Cooldown
 * embeds the span as a member, so the tests cover it both as a document root and nested beside
 * another field. They follow it through writing, reading back, conversion from several units, and
 * input where the attribute is missing or malformed.
 */
#include "game/persistence/TimeSpanSerializable.h"

#include "game/persistence/SerializationExtensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace floorbound {
namespace {

struct Cooldown {
    static constexpr std::string_view RecordName = "Cooldown";
    TimeSpanSerializable duration;
    int charges = 0;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("duration", duration);
        visit("charges", charges);
    }
};

// Takes a record of whichever type, since the span and the Cooldown around it are both written
// through it.
std::string XmlOf(const auto& record) {
    Bytes bytes;
    XmlUtility::ObjectToXMLStream(record, bytes);
    return std::string(bytes.begin(), bytes.end());
}

Bytes BytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

TEST(TimeSpanSerializable, IsWrittenAsOneTicksAttribute) {
    // A floating-point argument counts seconds at 10'000'000 ticks each, so 2.5 gives 25'000'000.
    EXPECT_EQ(XmlOf(TimeSpanSerializable(2.5)), "\xEF\xBB\xBF<TimeSpanSerializable\n\tticks=\"25000000\" />");
    // An integer argument counts minutes: -3 * 60 * 10'000'000 is -1'800'000'000. Writing -3.0
    // instead would mean three seconds, so the literal's type matters.
    const Cooldown cooldown{TimeSpanSerializable(-3), 2};
    EXPECT_EQ(XmlOf(cooldown), "\xEF\xBB\xBF<Cooldown>\n"
                               "\t<duration\n"
                               "\t\tticks=\"-1800000000\" />\n"
                               "\t<charges>2</charges>\n"
                               "</Cooldown>");
    const std::optional<Cooldown> read = SerializationExtensions::DeserializeFromByteArray<Cooldown>(
        SerializationExtensions::SerializeToByteArray(cooldown, false, nullptr), std::nullopt, false,
        nullptr);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->duration, cooldown.duration);
    EXPECT_EQ(read->charges, 2);
}

TEST(TimeSpanSerializable, ConvertsSecondsMinutesAndSpansToTicks) {
    struct ConversionCase {
        const char* description;
        TimeSpanSerializable span;
        std::int64_t ticks;
    };
    // 0.00000015 seconds is 1.5 ticks and rounds to 2, where truncation would give 1. The integer
    // 90 is 90 * 60 * 10'000'000 ticks. NaN becomes 0 and 1e300 is clamped to the largest value,
    // because converting either directly to an integer is undefined behaviour.
    const ConversionCase cases[] = {
        {"seconds", TimeSpanSerializable(1.25), 12'500'000},
        {"seconds to the nearest tick", TimeSpanSerializable(0.00000015), 2},
        {"whole minutes", TimeSpanSerializable(90), 54'000'000'000},
        {"a span", TimeSpanSerializable(std::chrono::milliseconds(-1500)), -15'000'000},
        {"no number", TimeSpanSerializable(std::nan("")), 0},
        {"beyond the range", TimeSpanSerializable(1e300), std::numeric_limits<std::int64_t>::max()},
    };
    for (const ConversionCase& testCase : cases) {
        EXPECT_EQ(testCase.span.ticks, testCase.ticks) << testCase.description;
    }
    EXPECT_FLOAT_EQ(TimeSpanSerializable(1.25).Seconds(), 1.25f);
    // The span converts implicitly to its chrono type, which duration_cast then brings down to
    // whole minutes.
    const TimeSpanSerializable::TimeSpan span = TimeSpanSerializable(90);
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::minutes>(span).count(), 90);
}

TEST(TimeSpanSerializable, AMissingAttributeKeepsTheSpanAndABadOneDoesNotRead) {
    // Without the attribute the duration stays at its default of 0 ticks, and reading goes on to
    // charges.
    const std::optional<Cooldown> missing = SerializationExtensions::DeserializeFromByteArray<Cooldown>(
        BytesOf("<Cooldown><duration /><charges>1</charges></Cooldown>"), std::nullopt, false, nullptr);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->duration.ticks, 0);
    EXPECT_EQ(missing->charges, 1);
    // A tick text that is not a number fails the whole record, not just the field.
    EXPECT_FALSE((SerializationExtensions::DeserializeFromByteArray<Cooldown>(
        BytesOf("<Cooldown><duration ticks=\"soon\" /></Cooldown>"), std::nullopt, false, nullptr)));
}

} // namespace
} // namespace floorbound
