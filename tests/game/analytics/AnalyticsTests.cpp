/*
 * Launches the game with its analytics on a scratch data folder and checks which events reach the
 * local JSON-lines file. A launch is one object: building it wires the game, Start runs the first
 * frame, and destroying it saves the data, so a second launch on the same folder acts as the next
 * process. Time away is simulated by shifting the time source, and time played by calling the
 * play-time handler directly. The tests cover tracking levels, sessions, play time, run ends,
 * design events and consent.
 */
#include "game/analytics/Analytics.h"
#include "game/analytics/CheckForGDPR.h"
#include "game/analytics/NetworkSink.h"
#include "game/run/GameloopController.h"
#include "tests/game/core/GameWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

namespace floorbound {
namespace {

using namespace std::chrono_literals;
using testing::GameWorld;
using testing::ScratchFolder;

// The run loop asks whether a level is loaded when the application quits.
class LoadedLevel : public Component, public RunLevels {
public:
    bool IsLevelLoaded() const override { return true; }
};

// One launch of the game with its analytics, over a data folder that outlives it (a second launch on
// the same folder is the next process). Events are read back from the JSON-lines file they are written to.
class AnalyticsLaunch {
public:
    // Without analytics, the launch plays the part of a game from before tracking existed: it
    // saves its data but leaves no tracking state.
    explicit AnalyticsLaunch(const std::filesystem::path& data, bool withAnalytics = true) : world(data) {
        game = &world.AddGame();
        amplitudeSettings.android = true;
        amplitudeSettings.keyRelease = "test-key";
        SceneObject& object = world.scene.CreateObject("Analytics", &game->Object());
        if (withAnalytics) {
            analytics = &object.AddComponent<Analytics>();
            // The settings are passed by address, so a test can still change them between
            // construction and Start, for example to clear the key.
            analytics->amplitudeSettings = SettingsRef<AmplitudeSettings>(&amplitudeSettings);
            analytics->analyticsSettings = SettingsRef<AnalyticsSettings>(&analyticsSettings);
            game->analytics = Ref<Analytics>(*analytics);
        }
        run = &world.scene.CreateObject("Run").AddComponent<GameloopController>();
        level = &run->Object().AddComponent<LoadedLevel>();
        game->gameloopController = Ref<GameloopController>(*run);
        file = data / "analytics" / "events.jsonl";
        // Remembers how many events earlier launches left in the file, so that Events can skip
        // them. The path must be set first, and start is still 0 during this call, so the call
        // counts them all.
        start = std::filesystem::exists(file) ? Events().size() : 0;
    }
    // Saves before the world is destroyed. The next launch on the folder relies on this for its
    // tracking and session state.
    ~AnalyticsLaunch() { game->SaveData(); }

    // The first frame: the game starts up and counts the launch. A level counts as loaded.
    void Start() {
        world.scene.RunFrame(1.0f / 60.0f);
        run->levels = InterfaceRef<RunLevels>(*level);
    }

    // The events this launch wrote.
    std::vector<nlohmann::ordered_json> Events() const {
        std::vector<nlohmann::ordered_json> events;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            events.push_back(nlohmann::ordered_json::parse(line));
        }
        // The limit keeps the first iterator in range should the file hold fewer events than at
        // construction. A missing file simply gives an empty list.
        return {events.begin() + static_cast<std::ptrdiff_t>(std::min(start, events.size())), events.end()};
    }
    // The events and property operations by name, as "event:NAME", "set:PROPERTY", ...
    std::vector<std::string> Names() const {
        // An identify operation without a property keeps its colon, as in "clearAll:", and a
        // design event becomes, for example, "design:Score:10".
        std::vector<std::string> names;
        for (const nlohmann::ordered_json& event : Events()) {
            names.push_back(
                event["type"] == "event" ? "event:" + event["name"].get<std::string>()
                : event["type"] == "identify"
                    ? event["operation"].get<std::string>() + ":" + event.value("property", std::string())
                    : event["type"].get<std::string>() + ":" + event.value("eventId", std::string()));
        }
        return names;
    }
    // Looks in all three places a name can be in, depending on the event's type. The empty
    // defaults keep events lacking a field from throwing.
    std::vector<nlohmann::ordered_json> Named(const std::string& name) const {
        std::vector<nlohmann::ordered_json> found;
        for (const nlohmann::ordered_json& event : Events()) {
            if (event.value("name", "") == name || event.value("property", "") == name ||
                event.value("eventId", "") == name) {
                found.push_back(event);
            }
        }
        return found;
    }

    GameWorld world;
    AmplitudeSettings amplitudeSettings;
    AnalyticsSettings analyticsSettings;
    GameController* game = nullptr;
    Analytics* analytics = nullptr;
    GameloopController* run = nullptr;
    LoadedLevel* level = nullptr;
    std::filesystem::path file;
    std::size_t start = 0;
};

TEST(AnalyticsTests, TheFirstLaunchIsTrackedAndStartsTheFirstSession) {
    ScratchFolder data;
    AnalyticsLaunch launch(data.Path());
    launch.Start();
    // The first frame is the first of play too: the play-time properties follow.
    EXPECT_EQ(launch.Names(),
              (std::vector<std::string>{"clearAll:", "set:start_version", "set:Tracking",
                                        "setOnce:First Seen", "event:First Launch", "set:Sessions",
                                        "set:First Session Minute", "set:Game Time"}));
    EXPECT_EQ(launch.Named("Tracking").front()["value"], "full");
    EXPECT_EQ(launch.Named("Sessions").front()["value"], 1);
    // The session's start serves as the expected time, so the test does not depend on reading the
    // clock at the same moment as the game.
    const DateTime now = launch.analytics->amplitude.state.sessionStart;
    EXPECT_EQ(launch.Named("First Seen").front()["value"], AnalyticsAmplitude::DateText(now));
    const std::optional<AmplitudeData> stored =
        launch.game->saveGame->GetObject<AmplitudeData>(AnalyticsAmplitude::SAVE_Amplitude);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->tracking, AmplitudeTrackingLevel::FullTracking);
    // Every event carries the installation and the session it belongs to, from the session's start on
    // the one that starts.
    const std::vector<nlohmann::ordered_json> events = launch.Events();
    for (std::size_t index = 0; index < events.size(); ++index) {
        EXPECT_EQ(events[index]["installationId"].get<std::string>().size(), 32u);
        EXPECT_GT(events[index]["sessionId"], 0);
        // The first four entries, from clearAll to First Seen, come before the session starts.
        // From First Launch on, the session id is the start's distance from the Unix epoch in
        // whole units of 10,000 ticks, so 25,000 ticks would give 2.
        if (index >= 4) {
            EXPECT_EQ(events[index]["sessionId"], (now.Ticks() - DateTime::UnixEpochTicks) / 10'000);
        }
    }
}

TEST(AnalyticsTests, AnInstallationLaunchedBeforeTrackingExistedIsNeverTracked) {
    ScratchFolder data;
    // Each pass ends with the destructor's save, so the folder afterwards looks like that of an
    // established player.
    for (int launch = 0; launch < 2; ++launch) {
        AnalyticsLaunch untracked(data.Path(), false);
        untracked.Start();
    }
    // The first of these launches has to decide against tracking, and the second shows that the
    // decision was stored. Two minutes of play would otherwise produce play-time events.
    for (int launch = 0; launch < 2; ++launch) {
        AnalyticsLaunch later(data.Path());
        later.Start();
        later.analytics->HandlePlayTime(120);
        EXPECT_EQ(later.analytics->amplitude.state.tracking, AmplitudeTrackingLevel::NoTracking);
        EXPECT_FALSE(later.analytics->amplitude.AllUsers());
        EXPECT_TRUE(later.Events().empty());
    }
}

TEST(AnalyticsTests, ABuildWithoutAKeyTracksNothingForGood) {
    ScratchFolder data;
    {
        AnalyticsLaunch keyless(data.Path());
        // Cleared after construction but before Start, in time for the first frame.
        keyless.amplitudeSettings.keyRelease.clear();
        keyless.Start();
        EXPECT_TRUE(keyless.Events().empty());
    }
    // The key is back, but the saved decision not to track has to win over it.
    AnalyticsLaunch keyed(data.Path());
    keyed.Start();
    EXPECT_EQ(keyed.analytics->amplitude.state.tracking, AmplitudeTrackingLevel::NoTracking);
    EXPECT_TRUE(keyed.Events().empty());
}

// An absence up to the session time-out (3 minutes) continues the session; a longer one starts a new one.
TEST(AnalyticsTests, AnAbsenceLongerThanTheTimeoutStartsANewSession) {
    struct Case {
        std::chrono::minutes away;
        bool newSession;
    };
    for (const Case& absence : {Case{2min, false}, Case{5min, true}, Case{62min, true}}) {
        ScratchFolder data;
        AnalyticsLaunch launch(data.Path());
        launch.Start();
        // The launch itself has already reported a session, so the absence is judged by the
        // increase.
        const std::size_t before = launch.Named("Sessions").size();
        launch.game->OnApplicationPause(true);
        // The clock moves while the game is paused, so on resuming it sees exactly this absence: 2
        // minutes add no session, while 5 and 62 minutes add one each.
        launch.world.timeSource.SetTestingOffset(absence.away);
        launch.game->OnApplicationPause(false);
        EXPECT_EQ(launch.Named("Sessions").size(), before + (absence.newSession ? 1 : 0))
            << absence.away.count() << " minutes away";
        EXPECT_TRUE(launch.Named("First Launch").size() == 1);
    }
}

// Quitting stores when the game was last seen, so that the next launch tells a quick return from a new
// session.
TEST(AnalyticsTests, ALaunchSoonAfterQuittingContinuesTheSession) {
    ScratchFolder data;
    {
        AnalyticsLaunch first(data.Path());
        first.Start();
        // The quit is seen at minute 30. The next launch starts at minute 31, one minute later and
        // within the time-out.
        first.world.timeSource.SetTestingOffset(30min);
        first.world.scene.onApplicationQuit.Invoke();
    }
    AnalyticsLaunch soon(data.Path());
    soon.world.timeSource.SetTestingOffset(31min);
    soon.Start();
    EXPECT_TRUE(soon.Named("Sessions").empty());
    // The previous launch is still open here, so its destructor has not saved yet. The result
    // holds either way: minute 40 is 10 minutes after the quit and 9 after that launch, both over
    // the limit of 3.
    AnalyticsLaunch later(data.Path());
    later.world.timeSource.SetTestingOffset(40min);
    later.Start();
    EXPECT_EQ(later.Named("Sessions").size(), 1u);
}

TEST(AnalyticsTests, MinutesPlayedIsSentEachMinuteToTwentyThenEveryFifthToTheLimit) {
    ScratchFolder data;
    AnalyticsLaunch launch(data.Path());
    launch.Start();
    // Plays 75 minutes in steps of one second, 15 minutes beyond the last report expected, so a
    // report after the limit would be caught.
    for (int second = 0; second < 75 * 60; ++second) {
        launch.analytics->HandlePlayTime(1.0);
    }
    std::vector<int> minutes;
    for (const nlohmann::ordered_json& event : launch.Named("Minutes Played")) {
        minutes.push_back(event["properties"]["minutes"].get<int>());
    }
    std::vector<int> expected;
    // Gives 1 to 20, then 25, 30 and so on up to 60: 28 values in all.
    for (int minute = 1; minute <= 60; ++minute) {
        if (minute <= 20 || minute % 5 == 0) {
            expected.push_back(minute);
        }
    }
    EXPECT_EQ(minutes, expected);
    // First-session minutes stop at 11 minutes of play; game time goes on once a minute.
    EXPECT_EQ(launch.Named("First Session Minute").back()["value"], 10);
    EXPECT_EQ(launch.Named("Game Time").back()["value"], 74);
}

TEST(AnalyticsTests, GameTimeIsSentOnTheFirstFrameOfPlayOfEachProcess) {
    ScratchFolder data;
    // The second pass loads what the first saved, and must still send its own game time at once
    // instead of waiting for a full minute.
    for (int process = 0; process < 2; ++process) {
        AnalyticsLaunch launch(data.Path());
        launch.Start();
        launch.analytics->HandlePlayTime(1.0 / 60);
        ASSERT_EQ(launch.Named("Game Time").size(), 1u);
        // Another 30 seconds stay short of the next minute, so no second event is due.
        launch.analytics->HandlePlayTime(30);
        EXPECT_EQ(launch.Named("Game Time").size(), 1u);
    }
}

TEST(AnalyticsTests, MinutesPlayedKeepsCountingWithoutTrackingButSendsNothing) {
    ScratchFolder data;
    AnalyticsLaunch launch(data.Path());
    launch.amplitudeSettings.keyRelease.clear();
    launch.Start();
    // 300 steps of one second, plus a sixtieth of a second from the first frame, come to about
    // 300.017, within the tolerance used below.
    for (int second = 0; second < 5 * 60; ++second) {
        launch.analytics->HandlePlayTime(1.0);
    }
    // And the first frame's.
    EXPECT_NEAR(launch.analytics->amplitude.state.secondsPlayed, 300, 0.1);
    EXPECT_TRUE(launch.Events().empty());
}

TEST(AnalyticsTests, RunEndNamesWhyTheRunEnded) {
    ScratchFolder data;
    AnalyticsLaunch launch(data.Path());
    launch.Start();
    // The first run is ended by cancelling it and the second by the application quitting while it
    // is still going, so the two ends must name different causes.
    launch.run->StartGame();
    launch.run->CancelRun();
    launch.run->StartGame();
    launch.world.scene.onApplicationQuit.Invoke();
    const std::vector<nlohmann::ordered_json> ends = launch.Named("Run End");
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0]["properties"]["Cause of Death"], "Player Quit");
    EXPECT_EQ(ends[0]["properties"]["Player Quit"], true);
    EXPECT_EQ(ends[1]["properties"]["Cause of Death"], "Application Quit");
    EXPECT_EQ(ends[1]["properties"]["Application Quit"], true);
    std::vector<std::string> order;
    // The ordered JSON type keeps the properties as they were written, which lets the test fix
    // their order as well as their names.
    for (const auto& [name, value] : ends[0]["properties"].items()) {
        order.push_back(name);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Floors Completed", "New Record", "Application Quit",
                                               "Player Quit", "Cause of Death", "Floor Name",
                                               "Health Multiplier", "Damage Multiplier", "Common Upgrades",
                                               "Rare Upgrades", "Epic Upgrades", "Legendary Upgrades"}));
    EXPECT_EQ(launch.Named("Run Started").size(), 2u);
    EXPECT_EQ(launch.Named("Total Runs Played").size(), 1u);
}

TEST(AnalyticsTests, DesignEventsReportListedRunCountsAndRoundedScores) {
    ScratchFolder data;
    AnalyticsLaunch launch(data.Path());
    // Set before Start, so that it already holds when the analytics see their first frame.
    launch.analytics->designEventsWanted = true;
    launch.Start();
    // A count of 3 is not among the reported ones and leaves no event, while 25 does.
    for (const int runs : {3, 25}) {
        launch.analytics->RunsPlayed(runs);
    }
    // The event id carries the score rounded to the nearest five, 12 to 10 and 13 to 15, while the
    // value keeps the exact score.
    for (const int score : {12, 13}) {
        launch.analytics->Score(score);
    }
    std::vector<std::string> design;
    for (const nlohmann::ordered_json& event : launch.Events()) {
        if (event["type"] == "design") {
            design.push_back(
                event["eventId"].get<std::string>() +
                (event.contains("value") ? "=" + std::to_string(event["value"].get<int>()) : ""));
        }
    }
    EXPECT_EQ(design, (std::vector<std::string>{"RunsPlayed:25", "Score:10=12", "Score:15=13"}));
}

TEST(AnalyticsTests, TheConsentZoneRunsFromOneHourWestToThreeHoursEast) {
    struct Case {
        std::chrono::seconds offset;
        bool within;
    };
    // Both ends of the zone count as inside. So does an hour and a half west, which means the
    // offset is not held strictly to the one-hour limit.
    for (const Case& zone : {Case{2h, true}, Case{-5h, false}, Case{4h, false}, Case{-1h, true},
                             Case{3h, true}, Case{-1h - 30min, true}, Case{0s, true}}) {
        EXPECT_EQ(CheckForGDPR::IsWithinGdprTimezone(zone.offset), zone.within)
            << zone.offset.count() << " s";
    }
}

// Where consent is asked for, nothing is posted before it is recorded; the local file goes on.
TEST(AnalyticsTests, RecordedConsentReleasesTheHeldNetworkQueue) {
    ScratchFolder data;
    const char* zone = std::getenv("TZ");
    // Copied at once, because changing the variable can invalidate the pointer from getenv.
    // Afterwards the pointer only tells whether the variable was set at all.
    const std::string previous = zone ? zone : "";
    // POSIX zone strings count westwards, so "CET-1" is one hour east of UTC, inside the consent
    // zone wherever the test runs.
    setenv("TZ", "CET-1", 1);
    {
        AnalyticsLaunch launch(data.Path());
        CheckForGDPR& consent = launch.analytics->Object().AddComponent<CheckForGDPR>();
        launch.game->checkForGDPR = Ref<CheckForGDPR>(consent);
        launch.analyticsSettings.networkUrl = "http://127.0.0.1:9/batch";
        launch.Start();
        // The remaining checks go through this pointer, so the test stops here if there is no
        // network sink.
        ASSERT_TRUE(launch.analytics->Network());
        EXPECT_TRUE(consent.ConsentPending());
        EXPECT_TRUE(launch.analytics->Network()->IsHeld());
        EXPECT_FALSE(launch.Events().empty());
        // Recording consent must release the queue directly: no frame runs between this call and
        // the checks.
        consent.ConsentToGDPR();
        EXPECT_TRUE(consent.Consent());
        EXPECT_FALSE(launch.analytics->Network()->IsHeld());
    }
    // An unset variable is not the same as an empty one, so it is removed again when it was absent
    // before.
    if (zone) {
        setenv("TZ", previous.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
}

} // namespace
} // namespace floorbound
