#pragma once

#include "game/analytics/AmplitudeData.h"
#include "game/analytics/AmplitudeSettings.h"
#include "game/analytics/AnalyticsTransport.h"
#include "game/analytics/EventServiceClient.h"
#include "game/persistence/DateTime.h"

#include <functional>
#include <string>
#include <string_view>

namespace floorbound {

class ISaveController;

// The game's layer over the event service: the once-per-installation tracking decision, the persisted
// tracking record, sessions, last seen, play time and the gated property and event wrappers. Without a
// client (`amplitude` null) nothing is sent, though play times are still counted and stored.
class AnalyticsAmplitude {
public:
    static constexpr std::string_view SAVE_Amplitude = "Amplitude";
    static constexpr std::string_view count_Sessions = "Sessions";
    static constexpr std::string_view count_GameTime = "Game Time";
    static constexpr std::string_view count_FirstSessionMinutes = "First Session Minute";

    // What the initialisation reads of the game.
    struct Launch {
        ISaveController* saveGame = nullptr;
        int launchCount = 0;
        // Asked only when the first version is set; writes it when absent.
        std::function<std::string()> firstVersion;
        DateTime now;
        // Makes the client, the first time it is needed in the process; null when it cannot be made.
        std::function<EventServiceClient*()> obtainClient;
    };

    EventServiceClient* amplitude = nullptr;
    AmplitudeSettings settings;
    AmplitudeData state;
    // Seconds of play at which the play-time properties are next sent; not persisted.
    double updateNextGameTime = 0;
    double updateNextFirstSessionGameTime = 0;
    bool isFirstSession = true;
    // Called with the start of each new session, before its events are sent.
    std::function<void(const DateTime&)> sessionStarted;

    // True when it reached its end, and the game's listeners are to be subscribed.
    bool InitializeAmplitude(const Launch& launch);
    void LogApplaunch(int launches, const DateTime& now, int timeout);
    void LogLastSeen(const DateTime& now);
    void LogFirstSessionMinutesPlayed(double deltaTime);
    void LogGameTime(double deltaTime);
    void LogMinutesPlayed(double deltaTime);
    // Writes the tracking record to the save game.
    void StoreState();

    bool AllUsers() const { return amplitude != nullptr; }
    bool SomeUsers() const { return AllUsers() && state.tracking == AmplitudeTrackingLevel::FullTracking; }

    // The gated wrappers: "ForAll" acts when AllUsers, "ForSome" when SomeUsers; a value may be any JSON
    // value (bool, number, string, array, dictionary).
    void SetPropertyForAll(std::string_view property, const AmpDic& value);
    void SetPropertyForSome(std::string_view property, const AmpDic& value);
    void SetPropertyOnceForAll(std::string_view property, const AmpDic& value);
    void AppendPropertyForAll(std::string_view property, const AmpDic& value);
    void AppendPropertyForSome(std::string_view property, const AmpDic& value);
    void AddPropertyForAll(std::string_view property, const AmpDic& value);
    void AddPropertyForSome(std::string_view property, const AmpDic& value);
    void UnsetProperty(std::string_view property);
    void ClearProperties();
    // An event without properties when `properties` is null.
    void AllUsersEvent(std::string_view name, const AmpDic* properties);
    void SomeUsersEvent(std::string_view name, const AmpDic* properties);

    // "{year}-{month}-{day}" without leading zeros.
    static std::string DateText(const DateTime& date);

private:
    ISaveController* saveGame = nullptr;
    bool hasRecord = false;
};

} // namespace floorbound
