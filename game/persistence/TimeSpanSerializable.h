#pragma once

#include <chrono>
#include <cstdint>
#include <ratio>
#include <string_view>

namespace floorbound {

class RecordXmlReader;
class RecordXmlWriter;

// A time span that stores well in record XML: its element carries the span as one attribute, "ticks"
// (100 ns each, 10,000,000 a second), and has no content.
class TimeSpanSerializable {
public:
    using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

    static constexpr std::string_view RecordName = "TimeSpanSerializable";

    std::int64_t ticks = 0;

    TimeSpanSerializable() = default;
    // Rounded to the nearest tick; NaN gives zero and spans beyond the tick range the nearest limit.
    explicit TimeSpanSerializable(double seconds);
    explicit TimeSpanSerializable(int minutes);
    TimeSpanSerializable(TimeSpan span) : ticks(span.count()) {}

    operator TimeSpan() const { return Span(); }
    TimeSpan Span() const { return TimeSpan(ticks); }
    void Span(TimeSpan span) { ticks = span.count(); }
    float Seconds() const;

    bool operator==(const TimeSpanSerializable&) const = default;

    void WriteXml(RecordXmlWriter& writer) const;
    // Without the attribute the span stays as constructed; a value that is not a whole number raises
    // RecordCodecError.
    void ReadXml(const RecordXmlReader& reader);
};

} // namespace floorbound
