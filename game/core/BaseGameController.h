#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/behaviours/GameBehaviour.h"
#include "game/behaviours/GameContext.h"
#include "game/behaviours/PersistedGameBehaviour.h"
#include "game/core/Timer.h"
#include "game/persistence/DateTime.h"
#include "game/persistence/ISaveController.h"
#include "game/ui/UIController.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace floorbound {

class GameController;

// The general machinery of the one game controller: game state, the two stores, saving, versions,
// the launch count, pause and tutorial flags. GameController adds the sub-controllers and the
// start-up order of this game.
class BaseGameController : public GameContext {
public:
    // Not persisted; a new game state is all false and 0.
    struct GameState {
        bool isStarted = false;
        bool isPaused = false;
        bool isTutorial = false;
        // Seconds of play, advanced only while started, not paused and not in a tutorial step.
        float gameTime = 0;
    };

    static constexpr std::string_view SAVE_FirstVersion = "FirstTimeAppVersion";
    static constexpr std::string_view SAVE_LastVersion = "LastAppVersion";
    static constexpr std::string_view SAVE_LaunchCount = "LaunchCount";
    static constexpr std::string_view SAVE_RunCounter = "RunCounter";
    static constexpr std::string_view SAVE_Runs = "Runs";

    // Authored.
    // The persisted components whose records every save writes, in this order.
    std::vector<Ref<PersistedGameBehaviour<>>> callSaveData;
    Ref<UIController> uiController;
    // Initialised with the game after the interface, in this order: the authored ones (variable managers,
    // development tools), then those added by AddRestartListener.
    std::vector<Ref<GameBehaviour>> additionalInitializers;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("callSaveData", callSaveData);
        visit("preferences", preferences);
        visit("saveGame", saveGame);
        visit("uiController", uiController);
        visit("additionalInitializers", additionalInitializers);
    }

    // Run-time state.
    int runsPlayed = 0;
    GameTimer timerAutoSave{20};
    // None before start-up.
    std::optional<GameState> gameState;
    bool IsFirstRun = false;
    // Raised at start-up and at the start of every restart.
    Event<> onGameInit;
    // Raised with the new game time each frame in which it advanced.
    Event<float> onGameTime;
    // Raised after a save that did not make everything durable, with what failed.
    Event<const std::string&> onSaveFailed;

    // The one controller, set when it is created, before any start-up runs.
    static Ref<GameController> gameController;

    void Awake() override;
    void Start() override;

    virtual void OnApplicationQuit();
    // True when the application goes to the background, false when it returns.
    virtual void OnApplicationPause(bool pause);
    // Wiping the save game: nothing in this game.
    virtual void DestroySaveGame() {}
    bool IsNotRunning() const override;
    virtual void StartTutorial();
    virtual void EndTutorial();
    virtual void Restart(bool resetState) = 0;

    bool IsStarted() const { return gameState && gameState->isStarted; }
    bool IsPaused() const { return gameState && gameState->isPaused; }
    bool IsTutorial() const { return gameState && gameState->isTutorial; }
    float GameTime() const { return gameState ? gameState->gameTime : 0.0f; }
    void SetGameTime(float value);
    // Now, from the time source, in universal time.
    static DateTime CurrentTime();
    int LaunchCount();
    // The version of the first launch; written with the running version when there is none yet.
    std::string FirstVersion();
    // Whether the save game was last saved by the running version.
    bool HasLatestSaveGame();
    int RunsPlayed();
    void SetRunsPlayed(int value);
    void ResetRuns() { SetRunsPlayed(0); }
    void AddOnePlay();

    void StartGame();
    // Pausing the game state (the start menu does) also stops the physics from simulating by itself;
    // pausing a run in a level is the time scale's job.
    void PauseGame();
    void UnpauseGame();
    void AddRestartListener(GameBehaviour& gameBehaviour);
    // Writes every changed persisted record, then makes both stores durable in one commit. Whatever
    // failed is logged, raised on onSaveFailed and reported to the application.
    void SaveData();
    void DeleteSaveGame();
    void DeletePreferences();

protected:
    // The run count changed (or the first game ever started, with 0); reported to analytics.
    virtual void RunsCounted(int) {}
    // False, with the error logged, when a required store is missing.
    bool InitializeStores();
    // One more launch: the preferences int "LaunchCount" grows by 1.
    void LaunchGame();
    void SaveVersionInfo();
    void ReportFailedSave(const std::vector<std::string>& failures);
    std::string ApplicationVersion() const;
    // Logs that a required reference is not set; restarts stop at that step.
    void ReportMissing(std::string_view field) const;
};

} // namespace floorbound
