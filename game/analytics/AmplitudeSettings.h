#pragma once

#include "engine/content/FieldRules.h"
#include "engine/core/Fields.h"
#include "game/analytics/AmplitudeTrackingLevel.h"

#include <string>

namespace floorbound {

// How the event service is used: the game settings' "amplitude" record.
struct AmplitudeSettings {
    bool ios = true;
    // The API key is used only when true.
    bool android = false;
    // A user who launched the game before the tracking record existed is never tracked.
    bool dontTrackOldUsers = true;
    bool trackSessions = true;
    bool logging = false;
    // Clear the user's properties when the tracking record is new.
    bool resetOnNewSave = true;
    bool trackMinutesPlayed = true;
    // Minutes after which "Minutes Played" stops.
    int trackMinutesPlayedLength = 60;
    bool testTracking = false;
    AmplitudeTrackingLevel forceTracking = AmplitudeTrackingLevel::FullTracking;
    std::string keyRelease;
    std::string keyDebug;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("ios", ios);
        visit("android", android);
        visit("dontTrackOldUsers", dontTrackOldUsers);
        visit("trackSessions", trackSessions);
        visit("logging", logging);
        visit("resetOnNewSave", resetOnNewSave);
        visit("trackMinutesPlayed", trackMinutesPlayed);
        visit("trackMinutesPlayedLength", trackMinutesPlayedLength, AtLeast(0));
        visit("testTracking", testTracking);
        visit("forceTracking", forceTracking);
        visit("keyRelease", keyRelease);
        visit("keyDebug", keyDebug);
    }

    // keyRelease when android is set; empty otherwise.
    std::string ApiKey() const { return android ? keyRelease : std::string(); }
};

} // namespace floorbound
