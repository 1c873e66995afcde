/*
 * Turns game events into analytics events and builds the transport that carries them. Initialize
 * loads the saved state and hands the amplitude layer a set of callbacks; that layer asks for a
 * client only once it has decided to track, and this request builds the transport, its sinks and
 * both clients. Game listeners are subscribed only when that initialisation succeeds. During a run
 * the listeners collect the floor name and the cause of death, which LogRunEnd later reads. Design
 * and resource events take a separate client, which is null until the transport has been started,
 * so their methods test for it.
 */
#include "game/analytics/Analytics.h"

#include "engine/core/DevLog.h"
#include "engine/core/EngineLog.h"
#include "engine/scene/Scene.h"
#include "engine/services/AppPaths.h"
#include "engine/services/TimeSource.h"
#include "game/analytics/CheckForGDPR.h"
#include "game/analytics/LocalFileSink.h"
#include "game/analytics/NetworkSink.h"
#include "game/behaviours/GameContext.h"
#include "game/combat/PlayerController.h"
#include "game/combat/PlayerInstance.h"
#include "game/economy/CurrencyController.h"
#include "game/economy/PermanentUpgradeController.h"
#include "game/levels/LevelController.h"
#include "game/levels/LevelSettings.h"
#include "game/levels/WorldData.h"
#include "game/persistence/ISaveController.h"
#include "game/run/GameloopController.h"
#include "game/upgrades/UpgradeController.h"

#include <nlohmann/json.hpp>

#include <array>
#include <chrono>
#include <cmath>
#include <fstream>
#include <random>

namespace floorbound {

namespace {

// When the stop character is absent, find returns npos and substr keeps the whole text. "Cave(2)"
// cut at '(' gives "Cave", and "Cave" stays "Cave".
std::string UpToFirst(const std::string& text, char stop) {
    return text.substr(0, text.find(stop));
}

// The length of 32 hexadecimal digits is also what InstallationId tests when it reads a stored id
// back, so the two must change together.
std::string NewInstallationId() {
    std::random_device device;
    std::string id;
    static constexpr char digits[] = "0123456789abcdef";
    for (int index = 0; index < 32; ++index) {
        id += digits[device() % 16];
    }
    return id;
}

} // namespace

void Analytics::Awake() {
    // The values are read when the dump is made, not when the listener is added, so a transport
    // started later still shows up.
    GetScene().onStateDump.AddListener(*this, [this](nlohmann::json& dump) {
        dump["analytics"] = {{"tracking", EnumName(amplitude.state.tracking)},
                             {"tracked", amplitude.AllUsers()},
                             // No session id: it is a clock reading, and the dump of a run repeats.
                             {"totalGameTime", amplitude.state.totalGameTime},
                             {"secondsPlayed", amplitude.state.secondsPlayed},
                             {"network", network != nullptr},
                             {"networkHeld", network && network->IsHeld()}};
    });
}

DateTime Analytics::Now() const {
    // Without a time source in the scene, the system's UTC clock takes its place.
    const TimeSource* timeSource = GetScene().Services().timeSource;
    if (!timeSource) {
        return DateTime::UtcNow();
    }
    // Recounts the clock's own unit in DateTime ticks. Adding UnixEpochTicks then moves the zero
    // point from 1970 to that of DateTime: two seconds after 1970 becomes UnixEpochTicks + 2 *
    // TicksPerSecond.
    const auto sinceEpoch = std::chrono::duration_cast<
        std::chrono::duration<std::int64_t, std::ratio<1, DateTime::TicksPerSecond>>>(
        timeSource->UniversalNow().time_since_epoch());
    return DateTime::FromTicks(DateTime::UnixEpochTicks + sinceEpoch.count(), DateTimeKind::Utc);
}

// An empty path means there is no data folder. StartTransport then adds no file sink, and
// InstallationId has nowhere to keep its id.
std::filesystem::path Analytics::LocalFile() const {
    const AppPaths* paths = GetScene().Services().paths;
    return paths && !paths->DataFolder().empty() ? paths->DataFolder() / "analytics" / "events.jsonl"
                                                 : std::filesystem::path();
}

std::filesystem::path Analytics::QueueFile() const {
    const AppPaths* paths = GetScene().Services().paths;
    return paths && !paths->DataFolder().empty() ? paths->DataFolder() / "analytics" / "queue.sqlite"
                                                 : std::filesystem::path();
}

// Kept beside the events rather than in a save store: it names the installation, not the player's save.
std::string Analytics::InstallationId() const {
    const std::filesystem::path file =
        LocalFile().empty() ? std::filesystem::path() : LocalFile().parent_path() / "installation-id";
    // With no place to store it, each call makes a different id. StartTransport therefore calls
    // this once and passes the transport's copy on to the network sink.
    if (file.empty()) {
        return NewInstallationId();
    }
    std::string id;
    // Reading with >> stops at the line end written below, so the newline does not count towards
    // the 32 characters. A missing file or an id of another length falls through and is replaced.
    if (std::ifstream in(file); in >> id && id.size() == 32) {
        return id;
    }
    id = NewInstallationId();
    // The error_code overload reports failure without throwing. If the folder or file cannot be
    // written, the new id still serves this process, but the next launch will make another.
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream(file) << id << '\n';
    return id;
}

// Runs once, from ObtainClient. The sinks are added before the clients exist, so no client event
// can reach the transport ahead of them.
void Analytics::StartTransport() {
    const TimeSource* timeSource = GetScene().Services().timeSource;
    // The clock given to the transport returns milliseconds and captures the time source pointer
    // itself, so the time source has to outlive the transport.
    transport = std::make_unique<AnalyticsTransport>(InstallationId(), [timeSource] {
        const auto now = timeSource ? timeSource->UniversalNow() : std::chrono::system_clock::now();
        return std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    });
    // A missing settings record means the defaults of AnalyticsSettings, not disabled analytics.
    const AnalyticsSettings settings = analyticsSettings ? *analyticsSettings : AnalyticsSettings{};
    if (const std::filesystem::path file = LocalFile(); !file.empty()) {
        transport->AddSink(std::make_unique<LocalFileSink>(file, settings.localFileMaxBytes));
    }
    const std::string url = networkUrlOverride.empty() ? settings.networkUrl : networkUrlOverride;
    // Posting needs a data folder as well as a URL, because the queue is kept in a file there.
    if (!url.empty() && !QueueFile().empty()) {
        NetworkSink::Options options{
            .url = url,
            .apiKey = amplitude.settings.ApiKey(),
            .installationId = transport->InstallationId(),
            .queueFile = QueueFile(),
            .batchSize = settings.batchSize,
            .queueMaxEvents = settings.queueMaxEvents,
            .requestTimeout = std::chrono::milliseconds(settings.requestTimeoutMilliseconds),
            .retryStart = std::chrono::milliseconds(settings.retryStartMilliseconds),
            .retryMax = std::chrono::milliseconds(settings.retryMaxMilliseconds),
            // Nothing leaves the machine before consent is recorded where it is asked for.
            .held = consent && consent->ConsentPending(),
        };
        std::string error;
        if (std::unique_ptr<NetworkSink> sink = NetworkSink::Start(std::move(options), error)) {
            // The raw pointer is taken before the move, which leaves `sink` null. It stays null
            // when the sink cannot start, and the other methods read that as no network; the local
            // file is unaffected.
            network = sink.get();
            transport->AddSink(std::move(sink));
        } else {
            EngineLog::Write(LogLevel::warning, "analytics: " + error + "; events are not posted");
        }
    }
    // The network sink was created held if consent was still pending; this listener is what lets
    // its events go once consent is given.
    if (consent) {
        consent->onConsentGiven.AddListener(*this, [this] { ReleaseHeldEvents(); });
    }
    eventService = std::make_unique<EventServiceClient>(*transport);
    designEvents = std::make_unique<DesignEventServiceClient>(*transport);
    // The flag is read at this moment, so setting it after the transport has started does not
    // initialise the client here.
    if (designEventsWanted) {
        designEvents->Initialize();
    }
}

void Analytics::ReleaseHeldEvents() {
    if (network) {
        network->SetHeld(false);
    }
}

// Creates the transport on first use and returns the same client afterwards. The pointer remains
// owned by this object.
EventServiceClient* Analytics::ObtainClient() {
    if (!transport) {
        StartTransport();
        // SetSession does nothing without a transport, so the session can only be set now. The
        // start comes from the saved record, which lets a relaunch within the timeout carry on the
        // previous session.
        SetSession(amplitude.state.sessionStart);
    }
    return eventService.get();
}

void Analytics::Initialize() {
    ISaveController* saveGame = gameContext ? gameContext->saveGame.Get() : nullptr;
    if (saveGame) {
        saveGame->GetObject(SAVE_Analytics, state, AnalyticsData{});
    }
    DevLog::Log("[App] mode {0}", GetScene().Services().headless ? "headless" : "window");
    DevLog::Log("[App] name {0}", "none");
    // Without a host there is no launch count to decide by. The amplitude layer is left without a
    // client and no game listener is added.
    if (!host) {
        return;
    }
    // Must be in place before InitializeAmplitude, which reads the key and the tracking options
    // from this copy.
    amplitude.settings = amplitudeSettings ? *amplitudeSettings : AmplitudeSettings{};
    const AnalyticsAmplitude::Launch launch{
        .saveGame = saveGame,
        .launchCount = host->LaunchCount(),
        .firstVersion = [this] { return host ? host->FirstVersion() : std::string(); },
        .now = Now(),
        .obtainClient = [this] { return ObtainClient(); },
    };
    // Used later by LogApplaunch, so that events of a new session already carry its id.
    amplitude.sessionStarted = [this](const DateTime& start) { SetSession(start); };
    if (amplitude.InitializeAmplitude(launch)) {
        SubscribeGameListeners();
    }
}

// Needs Initialize to have run first, since the record of when the game was last seen is loaded
// there.
void Analytics::HandleApplaunch(int launches) {
    const int timeout =
        analyticsSettings ? analyticsSettings->sessionTimeout : AnalyticsSettings{}.sessionTimeout;
    amplitude.LogApplaunch(launches, Now(), timeout);
}

// A session is named by its start, in milliseconds since 1970.
void Analytics::SetSession(const DateTime& start) {
    if (transport) {
        // Dividing by ticks per millisecond turns ticks into milliseconds: a start 90 seconds
        // after 1970 gives 90000.
        transport->SetSessionId((start.Ticks() - DateTime::UnixEpochTicks) /
                                (DateTime::TicksPerSecond / 1000));
    }
}

// Takes seconds. Each of the three calls keeps its own counter and threshold, so none depends on
// the others having run.
void Analytics::HandlePlayTime(double deltaTime) {
    amplitude.LogFirstSessionMinutesPlayed(deltaTime);
    amplitude.LogGameTime(deltaTime);
    amplitude.LogMinutesPlayed(deltaTime);
}

// Stored at once: the next launch tells a new session from the time last seen, and the game may be
// closed before any other write of the record.
void Analytics::LogLastSeen() {
    amplitude.LogLastSeen(Now());
    amplitude.StoreState();
}

void Analytics::LogTutorialStarted(std::string_view name) {
    const AmpDic properties = {{"step", name}};
    amplitude.AllUsersEvent("Tutorial Step Started", &properties);
}

void Analytics::LogTutorialCompleted(std::string_view name) {
    const AmpDic properties = {{"step", name}};
    amplitude.AllUsersEvent("Tutorial Step Completed", &properties);
}

void Analytics::RunsPlayed(int runsPlayed) {
    // Only these milestones are sent: the fifth run produces an event, the third and fourth do
    // not.
    static constexpr std::array reported{0, 1, 2, 5, 10, 25, 50, 100, 1000};
    if (designEvents && std::find(reported.begin(), reported.end(), runsPlayed) != reported.end()) {
        designEvents->NewDesignEvent("RunsPlayed:" + std::to_string(runsPlayed));
    }
}

void Analytics::Score(int score) {
    if (designEvents) {
        // Rounds to the nearest five so that the event name takes fewer distinct values: 12
        // becomes 10 and 13 becomes 15. Dividing by 5.0 matters, as integer division would turn 13
        // into 10. The exact score still goes along as the event's value.
        const int rounded = 5 * static_cast<int>(std::lround(score / 5.0));
        designEvents->NewDesignEvent("Score:" + std::to_string(rounded), score);
    }
}

void Analytics::LogGemSink(ResourceItemType type, std::string_view id, double spent) {
    // A missing client and a refused event end the same way, in a development log line. The caller
    // is not told.
    if (!designEvents || !designEvents->NewResourceEvent(DesignEventServiceClient::ResourceFlow::Sink,
                                                         GemCurrencyID, spent, EnumName(type), id)) {
        DevLog::Log("LogGemSink failed: {0} {1} {2}", EnumName(type), id, spent);
    }
}

void Analytics::LogGemSource(ResourceItemType type, std::string_view id, double received) {
    if (!designEvents || !designEvents->NewResourceEvent(DesignEventServiceClient::ResourceFlow::Source,
                                                         GemCurrencyID, received, EnumName(type), id)) {
        DevLog::Log("LogGemSource failed: {0} {1} {2}", EnumName(type), id, received);
    }
}

// Once per process: the run loop and the other sources live as long as the scene, and listening again on
// each restart would report every moment twice.
void Analytics::SubscribeGameListeners() {
    if (listening) {
        return;
    }
    listening = true;
    // Each source may be missing; its group of listeners is then skipped and the rest still work.
    if (GameloopController* run = gameloopController.Get()) {
        run->OnRunStart.AddListener(*this, [this] {
            // Both texts belong to one run. Without clearing them, a run that ends early would
            // report the floor or the death of the run before.
            floorName.clear();
            causeOfDeath.clear();
            const AmpDic empty = AmpDic::object();
            amplitude.AllUsersEvent("Run Started", &empty);
        });
        run->OnLevelExit.AddListener(*this, [this] {
            // Without a host the floor counts as a normal one, whereas the top floor below needs
            // the host to supply its value.
            if (!(host && host->IsTutorial())) {
                amplitude.AddPropertyForAll("Total Floors Cleared", 1);
            }
        });
        run->OnRunEnd.AddListener(*this, [this](bool) {
            if (host && !host->IsTutorial()) {
                amplitude.SetPropertyForAll("Top Floor Reached", host->HighestFloor());
            }
        });
        run->OnRunEnd.AddListener(*this,
                                  [this](bool) { amplitude.AddPropertyForAll("Total Runs Played", 1); });
        // The flag of OnRunEnd is reported as the player quitting. Closing the application has its
        // own event and sets only the other flag.
        run->OnRunEnd.AddListener(*this, [this](bool forced) { LogRunEnd(false, forced); });
        run->OnAppQuit.AddListener(*this, [this] { LogRunEnd(true, false); });
    }
    if (LevelController* levels = levelController.Get()) {
        // Each room built overwrites the name, so the run end reports the latest one.
        levels->OnRoomBuilt.AddListener(*this, [this](float, float) {
            if (const LevelSettings* room =
                    levelController ? levelController->GetCurrentLevelSettings() : nullptr) {
                floorName = UpToFirst(room->Object().Name(), '(');
            }
        });
    }
    if (PlayerController* players = playerController.Get()) {
        players->OnPlayerDeath.AddListener(*this, [this] {
            if (const PlayerInstance* player = playerController ? playerController->Player() : nullptr) {
                // Only the first word is kept, so whatever follows a space does not reach the
                // report.
                causeOfDeath = UpToFirst(player->GetCauseOfDeath(), ' ');
            }
        });
    }
    if (CurrencyController* purse = currencies.Get()) {
        purse->SoftCurrency().OnSoftCurrencyChanged.AddListener(
            *this, [this](BigValue value) { amplitude.SetPropertyForAll("Currency", value.ToFloat()); });
        purse->SoftCurrency().OnSoftCurrencySpent.AddListener(*this, [this](BigValue value) {
            amplitude.SetPropertyForAll("Currency Spent", value.ToFloat());
        });
    }
    if (PermanentUpgradeController* upgrades = permanentUpgradeController.Get()) {
        upgrades->OnUpgrade.AddListener(*this, [this](PermanentUpgradeType type, int level, int) {
            // Makes one property per upgrade type. The enum's text name is part of the key, so
            // renaming an entry starts a new property.
            amplitude.SetPropertyForAll(std::string(EnumName(type)) + " Upgrade Level", level);
        });
    }
}

// Every source may be absent and has a neutral value: no floors, no upgrades, multipliers of 1.
void Analytics::LogRunEnd(bool applicationQuit, bool playerQuit) {
    const LevelController* levels = levelController.Get();
    const WorldData* world = levels && levels->worldData ? levels->worldData.Get() : nullptr;
    const auto upgradesOf = [this](UpgradeRarity rarity) {
        if (!upgradeController) {
            return 0;
        }
        // A rarity without an entry counts as zero, and looking it up with find leaves the
        // controller's map unchanged.
        const auto found = upgradeController->amountPerRarity.find(rarity);
        return found == upgradeController->amountPerRarity.end() ? 0 : found->second;
    };
    // The current level is not counted as completed, so ending on level 4 reports 3 floors. For
    // the cause, an application quit goes before a player quit, and the recorded cause of death is
    // used only when neither applies.
    const AmpDic properties = {
        {"Floors Completed", levels ? levels->CurrentLevel() - 1 : 0},
        {"New Record", levels && levels->NewHighScoreReached()},
        {"Application Quit", applicationQuit},
        {"Player Quit", playerQuit},
        {"Cause of Death", applicationQuit ? std::string("Application Quit")
                           : playerQuit    ? std::string("Player Quit")
                                           : causeOfDeath},
        {"Floor Name", floorName},
        {"Health Multiplier", world ? world->levelHealthMultiplier : 1.0f},
        {"Damage Multiplier", world ? world->levelDamageMultiplier : 1.0f},
        {"Common Upgrades", upgradesOf(UpgradeRarity::Common)},
        {"Rare Upgrades", upgradesOf(UpgradeRarity::Rare)},
        {"Epic Upgrades", upgradesOf(UpgradeRarity::Epic)},
        {"Legendary Upgrades", upgradesOf(UpgradeRarity::Legendary)},
    };
    amplitude.AllUsersEvent("Run End", &properties);
}

} // namespace floorbound
