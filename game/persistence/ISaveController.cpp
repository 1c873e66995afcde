#include "game/persistence/ISaveController.h"

#include "game/persistence/ScalarText.h"

namespace floorbound {

namespace {

// The packed form keeps the kind in the top two bits. A local time is packed as its UTC reading, so it
// names the same instant after the device's time zone changed.
constexpr std::uint64_t utcFlag = 0x4000'0000'0000'0000;
constexpr std::uint64_t localFlag = 0x8000'0000'0000'0000;
constexpr std::uint64_t ticksMask = 0x3FFF'FFFF'FFFF'FFFF;

std::int64_t ToBinary(const DateTime& time) {
    switch (time.Kind()) {
    case DateTimeKind::Utc:
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(time.Ticks()) | utcFlag);
    case DateTimeKind::Local:
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(time.ToUniversalTime().Ticks()) |
                                         localFlag);
    case DateTimeKind::Unspecified:
        break;
    }
    return time.Ticks();
}

DateTime FromBinary(std::int64_t packed) {
    const auto bits = static_cast<std::uint64_t>(packed);
    const auto ticks = static_cast<std::int64_t>(bits & ticksMask);
    if ((bits & localFlag) != 0) {
        return DateTime::FromTicks(ticks, DateTimeKind::Utc).ToLocalTime();
    }
    return DateTime::FromTicks(ticks, (bits & utcFlag) != 0 ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

} // namespace

int ISaveController::IncrementCounter(std::string_view counter, int defaultValue) {
    const int value = GetInt(counter, defaultValue) + 1;
    SetInt(counter, value);
    return value;
}

void ISaveController::WriteTimestamp(std::string_view key, const DateTime& time) {
    SetString(key, ScalarText::FormatInteger(ToBinary(time)));
}

DateTime ISaveController::ReadTimestamp(std::string_view key, const DateTime& defaultValue) {
    const std::string text = GetString(key, "0");
    std::int64_t packed = 0;
    if (!ScalarText::ParseInteger(text, packed)) {
        // Only WriteTimestamp writes these keys; anything else is damage, not a time.
        DevLog::LogWarning("The time stamp under {0} is not a whole number", key);
        return defaultValue;
    }
    return packed == 0 ? defaultValue : FromBinary(packed);
}

void ISaveController::SetBool(std::string_view key, bool value) {
    SetInt(key, value ? 1 : 0);
}

bool ISaveController::GetBool(std::string_view key, bool defaultValue) {
    switch (GetInt(key, -1)) {
    case 0:
        return false;
    case 1:
        return true;
    default:
        return defaultValue;
    }
}

} // namespace floorbound
