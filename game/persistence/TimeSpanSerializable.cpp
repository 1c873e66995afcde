/*
 * Keeps a time span as a whole number of ticks and converts it from seconds or minutes and to
 * seconds. In record XML the exact tick count is written and read, so no rounding happens there.
 */
#include "game/persistence/TimeSpanSerializable.h"

#include "game/persistence/RecordCodecError.h"
#include "game/persistence/RecordXmlReader.h"
#include "game/persistence/RecordXmlWriter.h"
#include "game/persistence/ScalarText.h"

#include <cmath>
#include <limits>
#include <optional>

namespace floorbound {

namespace {

constexpr double ticksPerSecond = static_cast<double>(TimeSpanSerializable::TimeSpan::period::den);

std::int64_t TicksOfSeconds(double seconds) {
    const double ticks = std::round(seconds * ticksPerSecond);
    // NaN must be caught first: it fails both range checks below and would reach the cast, which
    // is undefined for it. In range, 1.5 seconds gives 15,000,000 ticks.
    if (std::isnan(ticks)) {
        return 0;
    }
    // 2^63 is exactly representable; anything at or beyond it does not convert.
    constexpr double limit = 9223372036854775808.0;
    if (ticks >= limit) {
        return std::numeric_limits<std::int64_t>::max();
    }
    // Strictly less, because -2^63 is itself the smallest tick count and converts exactly.
    if (ticks < -limit) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(ticks);
}

} // namespace

TimeSpanSerializable::TimeSpanSerializable(double seconds) : ticks(TicksOfSeconds(seconds)) {}

// A minute is 600,000,000 ticks, so the conversion is exact and the whole int range fits.
TimeSpanSerializable::TimeSpanSerializable(int minutes)
    : ticks(std::chrono::duration_cast<TimeSpan>(std::chrono::minutes(minutes)).count()) {}

float TimeSpanSerializable::Seconds() const {
    // Divides in double and narrows last, so large tick counts are not rounded to float before the
    // division.
    return static_cast<float>(static_cast<double>(ticks) / ticksPerSecond);
}

void TimeSpanSerializable::WriteXml(RecordXmlWriter& writer) const {
    writer.WriteAttributeString("ticks", ScalarText::FormatInteger(ticks));
}

void TimeSpanSerializable::ReadXml(const RecordXmlReader& reader) {
    const std::optional<std::string_view> text = reader.Attribute("ticks");
    if (!text) {
        return;
    }
    if (!ScalarText::ParseInteger(*text, ticks)) {
        throw RecordCodecError("the ticks attribute is not a whole number");
    }
}

} // namespace floorbound
