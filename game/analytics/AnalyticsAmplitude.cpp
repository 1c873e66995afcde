/*
 * Decides whether an installation is tracked, keeps that decision with the play times in the save
 * game, and forwards properties and events to the client. InitializeAmplitude has to come first:
 * it supplies the save game, the record and the client the other methods use. The play-time
 * methods add up seconds and act when a threshold is passed, so they can be called every frame.
 * Without a client the wrappers do nothing, while the record can still be stored.
 */
#include "game/analytics/AnalyticsAmplitude.h"

#include "engine/core/DevLog.h"
#include "engine/core/EngineLog.h"
#include "game/persistence/ISaveController.h"

#include <cmath>

namespace floorbound {

namespace {

constexpr std::int64_t TicksPerMinute = 60 * DateTime::TicksPerSecond;

// Taking off the remainder of a day leaves midnight: 15:30 loses fifteen and a half hours.
std::int64_t StartOfDay(const DateTime& time) {
    return time.Ticks() - time.Ticks() % DateTime::TicksPerDay;
}

} // namespace

std::string AnalyticsAmplitude::DateText(const DateTime& date) {
    return std::to_string(date.Year()) + "-" + std::to_string(date.Month()) + "-" +
           std::to_string(date.Day());
}

bool AnalyticsAmplitude::InitializeAmplitude(const Launch& launch) {
    // Set before anything else because StoreState silently does nothing without it.
    saveGame = launch.saveGame;
    if (!saveGame) {
        return false;
    }
    std::optional<AmplitudeData> stored = saveGame->GetObject<AmplitudeData>(SAVE_Amplitude);
    hasRecord = stored.has_value();
    const bool newRecord = !stored;
    // An existing record keeps its earlier tracking decision; the launch count is considered only
    // when there is no record.
    if (stored) {
        state = *stored;
    } else {
        state = AmplitudeData{};
        state.sessionStart = launch.now;
        state.lastSeen = launch.now;
        state.lastSeenDate = launch.now;
        hasRecord = true;
        StoreState();
        EngineLog::Write(LogLevel::info,
                         "[Amplitude Test] The launch count is: " + std::to_string(launch.launchCount));
        // A launch count above one without a record means the game was already played before
        // tracking began here. The refusal is stored, so later launches stop at the level check
        // below.
        if (launch.launchCount > 1 && settings.dontTrackOldUsers) {
            state.tracking = AmplitudeTrackingLevel::NoTracking;
            StoreState();
            return false;
        }
        state.tracking = AmplitudeTrackingLevel::FullTracking;
        StoreState();
    }
    // Replaces the level of a loaded record too, and stores it.
    if (settings.ApiKey().empty()) {
        state.tracking = AmplitudeTrackingLevel::NoTracking;
        StoreState();
        DevLog::LogWarning("[Amplitude] no key, no tracking");
        return false;
    }
    if (state.tracking < AmplitudeTrackingLevel::FullTracking) {
        return false;
    }
    // A repeated initialisation keeps the client and skips its set-up. The record must be filled
    // by now, since the callback in Analytics reads the session start from it.
    if (!amplitude) {
        amplitude = launch.obtainClient ? launch.obtainClient() : nullptr;
        if (!amplitude) {
            DevLog::LogError("[Amplitude] failed to load, but is required to run properly");
            return false;
        }
        amplitude->SetLogging(settings.logging);
        amplitude->TrackSessionEvents(settings.trackSessions);
        amplitude->Initialize(settings.ApiKey());
    }
    // Has to come before the properties below, or it would clear them as well.
    if (newRecord && settings.resetOnNewSave) {
        amplitude->ClearUserProperties();
    }
    SetPropertyForAll("start_version", launch.firstVersion ? launch.firstVersion() : std::string());
    SetPropertyForAll("Tracking", SomeUsers() ? "full" : "limited");
    return true;
}

void AnalyticsAmplitude::StoreState() {
    if (saveGame) {
        saveGame->SetObject(SAVE_Amplitude, state);
    }
}

void AnalyticsAmplitude::LogApplaunch(int launches, const DateTime& now, int timeout) {
    // Without a record the absence is zero minutes.
    const DateTime last = hasRecord ? state.lastSeen : now;
    // Whole minutes of the whole absence: an hour and two minutes is 62, not 2.
    const std::int64_t minutesAway = (now.Ticks() - last.Ticks()) / TicksPerMinute;
    // Within the timeout the old session goes on. Minutes are cut to whole ones, so with a timeout
    // of 3 an absence of 3:59 continues the session and 4:00 starts a new one. A first launch
    // always goes on.
    if (launches >= 2 && minutesAway <= timeout) {
        return;
    }
    isFirstSession = launches == 1;
    if (!amplitude) {
        return;
    }
    // Comes before the first property or event below, so that they fall into the new session.
    if (sessionStarted) {
        sessionStarted(now);
    }
    if (launches == 1) {
        SetPropertyOnceForAll("First Seen", DateText(now));
        AllUsersEvent("First Launch", nullptr);
    }
    SetPropertyForAll(count_Sessions, 1);
    // Stored so that the next launch can resume this session if it comes soon enough.
    state.sessionStart = now;
    StoreState();
}

void AnalyticsAmplitude::LogLastSeen(const DateTime& now) {
    state.lastSeen = now;
    const std::int64_t days = (StartOfDay(now) - state.lastSeenDate.Ticks()) / DateTime::TicksPerDay;
    if (days >= 1) {
        SetPropertyForAll("Last Seen", DateText(now));
        // Stored as midnight so that later calls compare calendar days: 23:59 followed by 00:01 is
        // one day apart.
        state.lastSeenDate = DateTime::FromTicks(StartOfDay(now), now.Kind());
    }
}

void AnalyticsAmplitude::LogFirstSessionMinutesPlayed(double deltaTime) {
    if (!isFirstSession) {
        return;
    }
    state.firstSessionGameTime += deltaTime;
    // From eleven minutes on nothing more is reported, though the time is still added up.
    if (state.firstSessionGameTime >= 11 * 60) {
        return;
    }
    if (state.firstSessionGameTime > updateNextFirstSessionGameTime) {
        // The threshold starts at zero in each process, so the first call with time on the clock
        // reports at once and the next report follows over 60 seconds later. Minutes are cut down:
        // 119 seconds is 1.
        updateNextFirstSessionGameTime = state.firstSessionGameTime + 60;
        SetPropertyForAll(count_FirstSessionMinutes, static_cast<int>(state.firstSessionGameTime / 60));
        StoreState();
    }
}

void AnalyticsAmplitude::LogGameTime(double deltaTime) {
    state.totalGameTime += deltaTime;
    // Paced like the first-session minutes, but without an upper limit. The total is stored even
    // when no client takes the property.
    if (state.totalGameTime > updateNextGameTime) {
        updateNextGameTime = state.totalGameTime + 60;
        SetPropertyForAll(count_GameTime, static_cast<int>(state.totalGameTime / 60));
        StoreState();
    }
}

void AnalyticsAmplitude::LogMinutesPlayed(double deltaTime) {
    if (!settings.trackMinutesPlayed) {
        return;
    }
    // Ends the counting for good once the next threshold lies more than a minute past the
    // configured length. With a length of 30 the limit is 1860 seconds, reached by a report made
    // just after 1800.
    if (state.nextSecondsLogged > settings.trackMinutesPlayedLength * 60.0 + 60.0) {
        return;
    }
    state.secondsPlayed += deltaTime;
    // Without a client the seconds are still counted, but the threshold stays where it is.
    if (!amplitude || state.secondsPlayed <= state.nextSecondsLogged) {
        return;
    }
    state.nextSecondsLogged = state.secondsPlayed + 60;
    const int minutes = static_cast<int>(std::floor(state.secondsPlayed / 60));
    if (minutes >= 1) {
        // Up to minute 20 each value reached here is sent, after that only multiples of five: 25
        // is sent, 24 is not. The record is stored either way.
        const bool silent = minutes > 20 && minutes % 5 != 0;
        if (!silent) {
            const AmpDic properties = {{"minutes", minutes}};
            AllUsersEvent("Minutes Played", &properties);
        }
        StoreState();
    }
}

void AnalyticsAmplitude::SetPropertyForAll(std::string_view property, const AmpDic& value) {
    // This test is also the null check for the client, so the wrappers must not call it without
    // one.
    if (AllUsers()) {
        amplitude->SetUserProperty(property, value);
    }
}
void AnalyticsAmplitude::SetPropertyForSome(std::string_view property, const AmpDic& value) {
    if (SomeUsers()) {
        amplitude->SetUserProperty(property, value);
    }
}
void AnalyticsAmplitude::SetPropertyOnceForAll(std::string_view property, const AmpDic& value) {
    if (AllUsers()) {
        amplitude->SetOnceUserProperty(property, value);
    }
}
void AnalyticsAmplitude::AppendPropertyForAll(std::string_view property, const AmpDic& value) {
    if (AllUsers()) {
        amplitude->AppendUserProperty(property, value);
    }
}
void AnalyticsAmplitude::AppendPropertyForSome(std::string_view property, const AmpDic& value) {
    if (SomeUsers()) {
        amplitude->AppendUserProperty(property, value);
    }
}
void AnalyticsAmplitude::AddPropertyForAll(std::string_view property, const AmpDic& value) {
    if (AllUsers()) {
        amplitude->AddUserProperty(property, value);
    }
}
void AnalyticsAmplitude::AddPropertyForSome(std::string_view property, const AmpDic& value) {
    if (SomeUsers()) {
        amplitude->AddUserProperty(property, value);
    }
}
void AnalyticsAmplitude::UnsetProperty(std::string_view property) {
    // Removing properties depends only on there being a client, not on the tracking level.
    if (amplitude) {
        amplitude->UnsetUserProperty(property);
    }
}
void AnalyticsAmplitude::ClearProperties() {
    if (amplitude) {
        amplitude->ClearUserProperties();
    }
}

void AnalyticsAmplitude::AllUsersEvent(std::string_view name, const AmpDic* properties) {
    if (!AllUsers()) {
        return;
    }
    // Null selects the client's call without properties; an empty object still goes through the
    // one with them.
    if (properties) {
        amplitude->LogEvent(name, *properties);
    } else {
        amplitude->LogEvent(name);
    }
}

void AnalyticsAmplitude::SomeUsersEvent(std::string_view name, const AmpDic* properties) {
    // SomeUsers already includes the client check, so this only adds the demand for full tracking.
    if (SomeUsers()) {
        AllUsersEvent(name, properties);
    }
}

} // namespace floorbound
