#pragma once

#include "engine/content/ContentReferences.h"
#include "engine/core/Ref.h"
#include "game/analytics/AmplitudeData.h"
#include "game/analytics/AnalyticsAmplitude.h"
#include "game/analytics/AnalyticsHost.h"
#include "game/analytics/AnalyticsSettings.h"
#include "game/analytics/AnalyticsTransport.h"
#include "game/analytics/EventServiceClient.h"
#include "game/behaviours/GameBehaviour.h"
#include "game/economy/ResourceItemType.h"
#include "game/persistence/DateTime.h"
#include "game/tutorial/TutorialReports.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace floorbound {

class CheckForGDPR;
class CurrencyController;
class GameloopController;
class LevelController;
class NetworkSink;
class PermanentUpgradeController;
class PlayerController;
class UpgradeController;

// The game's entry to analytics: the controller calls it at start-up, pause, resume, quit and every frame
// of play; it forwards to the event layer, sends the game-analytics design and resource events and
// reports runs, floors, currency and upgrade levels. Events go over the transport to a JSON-lines file
// in the data folder and, when a URL is set, to the network through a durable queue. Nothing waits on
// it and nothing it does fails the game.
class Analytics : public GameBehaviour, public TutorialReports {
public:
    static constexpr std::string_view SAVE_Analytics = "AnalyticData";
    static constexpr std::string_view GemCurrencyID = "Gems";

    // Handed by the game controller before initialisation; each may be missing.
    Ref<AnalyticsHost> host;
    SettingsRef<AmplitudeSettings> amplitudeSettings;
    SettingsRef<AnalyticsSettings> analyticsSettings;
    Ref<GameloopController> gameloopController;
    Ref<LevelController> levelController;
    Ref<PlayerController> playerController;
    Ref<UpgradeController> upgradeController;
    Ref<CurrencyController> currencies;
    Ref<PermanentUpgradeController> permanentUpgradeController;
    Ref<CheckForGDPR> consent;
    // Replaces the settings' network URL when not empty (the command line's --analytics-url).
    std::string networkUrlOverride;

    // Run-time state.
    AnalyticsData state;
    AnalyticsAmplitude amplitude;
    // Set by AutoGA: the game-analytics client is initialised with the transport.
    bool designEventsWanted = false;

    template <class Visitor> void Fields(Visitor&) {}

    // Adds the tracking state to the headless state dump.
    void Awake() override;
    void OnInitialize() override { Initialize(); }

    // The game controller's initialisation hands the controller over, then runs Initialize().
    using GameBehaviour::Initialize;
    void Initialize();
    void HandleApplaunch(int launches);
    void HandlePlayTime(double deltaTime);
    void LogLastSeen();
    void LogTutorialStarted(std::string_view name) override;
    void LogTutorialCompleted(std::string_view name) override;
    void RunsPlayed(int runsPlayed);
    void Score(int score);
    void GA_Score(int score) { Score(score); }
    void LogGemSink(ResourceItemType type, std::string_view id, double spent);
    void LogGemSource(ResourceItemType type, std::string_view id, double received);
    void OnPause(bool) {}
    void Save() { amplitude.StoreState(); }

    // Null until tracking started the transport.
    AnalyticsTransport* Transport() const { return transport.get(); }
    DesignEventServiceClient* DesignEvents() const { return designEvents.get(); }
    NetworkSink* Network() const { return network; }
    // The files in the data folder; empty without one.
    std::filesystem::path LocalFile() const;
    std::filesystem::path QueueFile() const;

private:
    DateTime Now() const;
    EventServiceClient* ObtainClient();
    void StartTransport();
    void SetSession(const DateTime& start);
    std::string InstallationId() const;
    void SubscribeGameListeners();
    void LogRunEnd(bool applicationQuit, bool playerQuit);
    void ReleaseHeldEvents();

    std::unique_ptr<AnalyticsTransport> transport;
    std::unique_ptr<EventServiceClient> eventService;
    std::unique_ptr<DesignEventServiceClient> designEvents;
    // Owned by the transport.
    NetworkSink* network = nullptr;

    // What the run end reports, kept as the run goes: the room and the cause of death are gone by then.
    std::string floorName;
    std::string causeOfDeath;

    Ref<GameloopController> listenedGameloop;
    bool listening = false;
};

} // namespace floorbound
