/*
 * Holds the shared life cycle of the game: the game state, the two stores, saving, the version and
 * launch records, run counts and pausing. Start creates the state and calls Restart, which the
 * derived controller implements and which begins with InitializeStores; the store accessors rely
 * on that having succeeded. Saving funnels through SaveData, reached here from quit and pause,
 * which gathers failures from the stores and the platform commit before reporting them once. The
 * optional gameState is empty before start-up, so the flag setters test it first. The preferences
 * and saveGame references may name the same store, and the code that initialises or saves both
 * checks for that.
 */
#include "game/core/BaseGameController.h"

#include "engine/core/EngineLog.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/ApplicationControl.h"
#include "engine/scene/Scene.h"
#include "engine/services/AppInfo.h"
#include "engine/services/PreferencesStore.h"
#include "engine/services/TimeSource.h"
#include "game/core/GameController.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>

namespace floorbound {

// Filled in by GameController::Awake. CurrentTime is static and reaches the scene's time source
// through it.
Ref<GameController> BaseGameController::gameController;

void BaseGameController::Awake() {
    Scene& scene = GetScene();
    scene.onApplicationQuit.AddListener(*this, [this] { OnApplicationQuit(); });
    scene.onApplicationPause.AddListener(*this, [this](bool pause) { OnApplicationPause(pause); });
    // The dump listener can run before start-up: "gameState" is then null, and a store that is not
    // set adds no entries. A version key absent from the save game is dumped as null, which tells
    // it apart from a stored empty string.
    scene.onStateDump.AddListener(*this, [this](nlohmann::json& dump) {
        nlohmann::json state = nullptr;
        if (gameState) {
            state = {{"isStarted", gameState->isStarted},
                     {"isPaused", gameState->isPaused},
                     {"isTutorial", gameState->isTutorial},
                     {"gameTime", gameState->gameTime}};
        }
        dump["gameState"] = state;
        if (preferences) {
            dump[std::string(SAVE_LaunchCount)] = preferences->GetInt(SAVE_LaunchCount, 0);
        }
        if (saveGame) {
            for (const std::string_view key : {SAVE_FirstVersion, SAVE_LastVersion}) {
                dump[std::string(key)] =
                    saveGame->HasKey(key) ? nlohmann::json(saveGame->GetString(key, "")) : nullptr;
            }
        }
    });
}

void BaseGameController::Start() {
    gameState = GameState{};
    if (ApplicationControl* application = GetScene().Services().application) {
        application->SetTargetFrameRate(60);
        application->SetScreenSleepAllowed(false);
    }
    // Restart raises onGameInit again as its first step, so listeners are called twice during
    // start-up and must tolerate that.
    onGameInit.Invoke();
    Restart(false);
}

void BaseGameController::OnApplicationQuit() {
    DevLog::Log("Saving on Quit");
    SaveData();
}

void BaseGameController::OnApplicationPause(bool pause) {
    if (pause) {
        DevLog::Log("Saving on Pause");
        SaveData();
    }
    // Coming back from the background counts as a further launch, but not while the game is
    // stopped or paused.
    if (IsRunning() && !pause) {
        LaunchGame();
    }
}

bool BaseGameController::IsNotRunning() const {
    // No state at all counts as not running, so callers need no separate check for the time before
    // Start.
    return !gameState || !gameState->isStarted || gameState->isPaused;
}

void BaseGameController::StartTutorial() {
    if (gameState) {
        gameState->isTutorial = true;
    }
}

void BaseGameController::EndTutorial() {
    if (gameState && gameState->isTutorial) {
        gameState->isTutorial = false;
    }
}

// Does not raise onGameTime, and the value is dropped when there is no state yet.
void BaseGameController::SetGameTime(float value) {
    if (gameState) {
        gameState->gameTime = value;
    }
}

DateTime BaseGameController::CurrentTime() {
    const GameController* controller = gameController.Get();
    const TimeSource* timeSource = controller ? controller->GetScene().Services().timeSource : nullptr;
    // Without a controller or a time source the system clock is used, so the function works before
    // the controller exists.
    if (!timeSource) {
        return DateTime::UtcNow();
    }
    // Converts the time since the Unix epoch to ticks and shifts it to the epoch of DateTime. Two
    // seconds after 1970 began gives UnixEpochTicks + 2 * TicksPerSecond.
    const auto sinceEpoch = std::chrono::duration_cast<
        std::chrono::duration<std::int64_t, std::ratio<1, DateTime::TicksPerSecond>>>(
        timeSource->UniversalNow().time_since_epoch());
    return DateTime::FromTicks(DateTime::UnixEpochTicks + sinceEpoch.count(), DateTimeKind::Utc);
}

int BaseGameController::LaunchCount() {
    return preferences->GetInt(SAVE_LaunchCount, 0);
}

std::string BaseGameController::FirstVersion() {
    if (saveGame->HasKey(SAVE_FirstVersion)) {
        return saveGame->GetString(SAVE_FirstVersion, "");
    }
    const std::string version = ApplicationVersion();
    saveGame->SetString(SAVE_FirstVersion, version);
    return version;
}

// Not a pure query: it fills in the first version record it finds missing, at most one per call.
bool BaseGameController::HasLatestSaveGame() {
    const std::string version = ApplicationVersion();
    if (!saveGame->HasKey(SAVE_FirstVersion)) {
        saveGame->SetString(SAVE_FirstVersion, version);
        return true;
    }
    if (saveGame->HasKey(SAVE_LastVersion)) {
        return saveGame->GetString(SAVE_LastVersion, "") == version;
    }
    saveGame->SetString(SAVE_LastVersion, version);
    return false;
}

// Rereads the store and refreshes the runsPlayed field, so the field is current after this call or
// SetRunsPlayed.
int BaseGameController::RunsPlayed() {
    runsPlayed = saveGame->GetInt(SAVE_Runs, 0);
    return runsPlayed;
}

void BaseGameController::SetRunsPlayed(int value) {
    saveGame->SetInt(SAVE_Runs, value);
    runsPlayed = value;
}

void BaseGameController::AddOnePlay() {
    SetRunsPlayed(RunsPlayed() + 1);
    // SetRunsPlayed has just updated the field: with 4 runs stored, 5 is written and 5 is
    // reported.
    RunsCounted(runsPlayed);
}

void BaseGameController::StartGame() {
    UnpauseGame();
    // This counter is separate from the "Runs" record, so ResetRuns does not make the next start
    // count as a first run again.
    IsFirstRun = saveGame->IncrementCounter(SAVE_RunCounter, 0) == 1;
    if (IsFirstRun) {
        RunsCounted(0);
    }
    if (!gameState) {
        gameState = GameState{};
    }
    gameState->isStarted = true;
}

void BaseGameController::PauseGame() {
    if (gameState) {
        gameState->isPaused = true;
    }
    // The physics is switched even when there is no game state; the flag and the simulation are
    // handled independently.
    if (PhysicsWorld* physics = GetScene().GetSystem<PhysicsWorld>()) {
        physics->SetAutoSimulation(false);
    }
}

void BaseGameController::UnpauseGame() {
    if (gameState) {
        gameState->isPaused = false;
    }
    if (PhysicsWorld* physics = GetScene().GetSystem<PhysicsWorld>()) {
        physics->SetAutoSimulation(true);
    }
}

// The list is neither cleared by a restart nor checked for duplicates: a behaviour added twice is
// initialised twice on every restart that gets that far.
void BaseGameController::AddRestartListener(GameBehaviour& gameBehaviour) {
    additionalInitializers.emplace_back(gameBehaviour);
}

void BaseGameController::SaveData() {
    if (blockSaveData) {
        return;
    }
    // The components write their records first, so that the store saves below include them.
    // References that are no longer set are skipped.
    for (const Ref<PersistedGameBehaviour<>>& persisted : callSaveData) {
        if (persisted) {
            persisted->SaveData();
        }
    }
    if (!saveGame) {
        return;
    }
    saveGame->Save();
    // When both references name one store, a second Save and a second collection of its failures
    // would be redundant.
    if (preferences && preferences != saveGame) {
        preferences->Save();
    }
    // Both stores live in the one platform store, so this one commit makes them durable together: a
    // crash leaves the previous or the new state of both. It does nothing when the preferences store
    // has committed already.
    std::vector<std::string> failures = saveGame->TakeSaveFailures();
    if (preferences && preferences != saveGame) {
        for (std::string& failure : preferences->TakeSaveFailures()) {
            failures.push_back(std::move(failure));
        }
    }
    if (PreferencesStore* store = GetScene().Services().preferences) {
        // The commit can fail with the same text that a store has already handed over. If the list
        // holds "disk full" and the commit returns "disk full", the message names it once.
        if (ServiceResult committed = store->Save();
            !committed && std::find(failures.begin(), failures.end(), committed.Error()) == failures.end()) {
            failures.push_back(committed.Error());
        }
    }
    SaveVersionInfo();
    // Restarted after failed saves as well, so the next automatic attempt waits a full interval
    // instead of coming on the next frame.
    timerAutoSave.Start();
    if (!failures.empty()) {
        ReportFailedSave(failures);
    }
}

// Joins the failures with "; ": for "a" and "b" the message ends in "saved: a; b".
void BaseGameController::ReportFailedSave(const std::vector<std::string>& failures) {
    std::string message = "the game could not be saved: ";
    for (std::size_t index = 0; index < failures.size(); ++index) {
        message += (index == 0 ? "" : "; ") + failures[index];
    }
    EngineLog::Write(LogLevel::error, message);
    if (ApplicationControl* application = GetScene().Services().application) {
        application->ReportFailedSave(message);
    }
    onSaveFailed.Invoke(message);
}

// If preferences and saveGame name the same store, this clears the preferences too, including the
// launch count; DeletePreferences likewise clears the save game.
void BaseGameController::DeleteSaveGame() {
    saveGame->DeleteAll();
}

void BaseGameController::DeletePreferences() {
    preferences->DeleteAll();
}

bool BaseGameController::InitializeStores() {
    if (!preferences) {
        ReportMissing("preferences");
        return false;
    }
    if (!saveGame) {
        ReportMissing("saveGame");
        return false;
    }
    // The stores take the derived type, so the cast requires that this object really is a
    // GameController.
    GameController& controller = static_cast<GameController&>(*this);
    preferences->Initialize(controller);
    if (saveGame != preferences) {
        saveGame->Initialize(controller);
    }
    return true;
}

void BaseGameController::LaunchGame() {
    preferences->SetInt(SAVE_LaunchCount, preferences->GetInt(SAVE_LaunchCount, 0) + 1);
}

void BaseGameController::SaveVersionInfo() {
    saveGame->SetString(SAVE_LastVersion, ApplicationVersion());
}

std::string BaseGameController::ApplicationVersion() const {
    const AppInfo* appInfo = GetScene().Services().appInfo;
    // Without the service the version is an empty string, and that is what the version records
    // then receive.
    return appInfo ? appInfo->Version() : std::string();
}

// Logs and nothing more; the caller has to return by itself to stop the restart.
void BaseGameController::ReportMissing(std::string_view field) const {
    EngineLog::Write(LogLevel::error, "GameController on \"" + Object().Path() +
                                          "\": the required reference " + std::string(field) +
                                          " is not set; the restart stops here");
}

} // namespace floorbound
