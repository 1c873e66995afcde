#pragma once

#include "game/analytics/AmplitudeTrackingLevel.h"
#include "game/persistence/DateTime.h"

#include <string_view>

namespace floorbound {

// The persisted tracking record of this installation (save game key "Amplitude"): the decision, the
// session and last-seen dates and the play times. Members are written in this order.
struct AmplitudeData {
    static constexpr std::string_view RecordName = "AmplitudeData";

    AmplitudeTrackingLevel tracking = AmplitudeTrackingLevel::NotInitialized;
    DateTime sessionStart;
    DateTime lastSeenDate;
    DateTime lastSeen;
    // Seconds.
    double totalGameTime = 0;
    double firstSessionGameTime = 0;
    double secondsPlayed = 0;
    double nextSecondsLogged = 60;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("tracking", tracking);
        visit("sessionStart", sessionStart);
        visit("lastSeenDate", lastSeenDate);
        visit("lastSeen", lastSeen);
        visit("totalGameTime", totalGameTime);
        visit("firstSessionGameTime", firstSessionGameTime);
        visit("secondsPlayed", secondsPlayed);
        visit("nextSecondsLogged", nextSecondsLogged);
    }
};

// The game's own analytics record (save game key "AnalyticData"); read, never written back.
struct AnalyticsData {
    static constexpr std::string_view RecordName = "AnalyticsData";

    double gameTime = 0;

    template <class Visitor> void Fields(Visitor& visit) { visit("gameTime", gameTime); }
};

} // namespace floorbound
