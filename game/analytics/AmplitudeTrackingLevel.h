/*
 * Defines the ordered tracking levels, together with the text name of each level and of the type
 * itself.
 */
#pragma once

#include "engine/core/Fields.h"

#include <array>
#include <string_view>

namespace floorbound {

// Whether this installation is tracked; decided once, when the tracking record is first made.
enum class AmplitudeTrackingLevel {
    // The order carries meaning: AnalyticsAmplitude goes on only when the level is not below
    // FullTracking, so NotInitialized, NoTracking and LimitedTracking all end its initialisation
    // early.
    NotInitialized = -1,
    NoTracking = 0,
    LimitedTracking = 1,
    FullTracking = 2
};

constexpr auto EnumEntries(AmplitudeTrackingLevel) {
    using Entry = EnumEntry<AmplitudeTrackingLevel>;
    return std::array{Entry{AmplitudeTrackingLevel::NotInitialized, "NotInitialized"},
                      Entry{AmplitudeTrackingLevel::NoTracking, "NoTracking"},
                      Entry{AmplitudeTrackingLevel::LimitedTracking, "LimitedTracking"},
                      Entry{AmplitudeTrackingLevel::FullTracking, "FullTracking"}};
}
constexpr std::string_view RecordName(AmplitudeTrackingLevel) {
    return "AmplitudeTrackingLevel";
}

} // namespace floorbound
