/*
 * Checks the game controller's start-up order, its saving, its run and launch counts and its
 * version bookkeeping. RecordedGame fills the controller's slots with recorders that write into
 * one shared journal, and the first frame then starts the game. Tests compare the journal with the
 * expected order, or trigger an event and read the save counter of the save-game store. The
 * stores, the player and the interface run their real code besides recording, so saved records can
 * be checked too.
 */
#include "GameWorld.h"

#include "engine/core/EngineLog.h"
#include "engine/physics/PhysicsWorld.h"

#include "game/core/SplashScreenFade.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace floorbound {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::GameWorld;
using testing::ScratchFolder;

constexpr float frame = 1.0f / 60.0f;

using Journal = std::vector<std::string>;

// A sub-controller that writes "<label>" into the journal when initialised, with what it saw of the
// controller then.
// Records its initialisation in place of a sub-controller of type Base.
template <class Base> class RecordingAs : public Base {
public:
    // The journal is held by reference, so it must stay at its address for as long as the
    // component can be initialised.
    RecordingAs(Journal& journal, std::string label) : journal(journal), label(std::move(label)) {}
    // Base::OnInitialize is not called, so the real set-up of the sub-controller is left out and
    // its slot needs no further wiring. The members are reached through this-> because they belong
    // to a base that depends on the template parameter.
    void OnInitialize() override {
        // The text carries the controller's state at that moment, for example "currencies launch
        // 0". A " (started)" in it would mean that the controller was marked as started too early,
        // and the exact comparison would fail.
        journal.push_back(label + (this->gameController->IsStarted() ? " (started)" : "") + " launch " +
                          std::to_string(this->gameController->LaunchCount()));
    }

private:
    Journal& journal;
    std::string label;
};
using RecordingBehaviour = RecordingAs<GameBehaviour>;

class RecordingInterface : public UIController {
public:
    explicit RecordingInterface(Journal& journal) : journal(journal) {}
    // The entry is written before the real initialisation runs, so anything that initialisation
    // records comes after it.
    void OnInitialize() override {
        journal.push_back("uiController");
        UIController::OnInitialize();
    }

private:
    Journal& journal;
};

class RecordingPlayer : public Player {
public:
    explicit RecordingPlayer(Journal& journal) : journal(journal) {}
    // The real initialisation is kept because the tests rely on the player's record, which is
    // reloaded from the store on a restart.
    void OnInitialize() override {
        journal.push_back("player");
        Player::OnInitialize();
    }

private:
    Journal& journal;
};

// A store that records its initialisations and saves, over the real preferences store.
class RecordingStore : public PreferencesController {
public:
    RecordingStore(Journal& journal, std::string label) : journal(journal), label(std::move(label)) {}
    void Initialize(GameController& controller) override {
        journal.push_back(label + ".Initialize");
        PreferencesController::Initialize(controller);
    }
    // Counts calls, not writes: a call counts even when the base class finds nothing to store.
    void Save() override {
        ++saves;
        PreferencesController::Save();
    }
    int saves = 0;

private:
    Journal& journal;
    std::string label;
};

// The game with recording stores and a recording component in every slot of the start-up order.
struct RecordedGame {
    // Declared before the world, which needs its path when constructed. Members are destroyed in
    // reverse order, so the world is gone before the folder is.
    ScratchFolder folder;
    GameWorld world{folder.Path()};
    Journal journal;
    GameController* controller = nullptr;
    RecordingStore* preferences = nullptr;
    RecordingStore* saveGame = nullptr;
    RecordingPlayer* player = nullptr;

    // With oneStore, both references point to the same component, labelled "preferences". The
    // recorders and listeners refer to this object's journal, so a RecordedGame must not be moved
    // once built.
    explicit RecordedGame(bool oneStore = false) {
        SceneObject& root = world.scene.CreateObject("GameController");
        controller = &root.AddComponent<GameController>();
        preferences = &root.AddComponent<RecordingStore>(journal, "preferences");
        saveGame = oneStore ? preferences : &root.AddComponent<RecordingStore>(journal, "saveGame");
        controller->preferences = Ref<ISaveController>(preferences);
        controller->saveGame = Ref<ISaveController>(saveGame);
        // The interface is added before the other sub-controllers but initialised after most of
        // them, so the journal shows the controller's order and not the order of creation.
        controller->uiController = Ref<UIController>(root.AddComponent<RecordingInterface>(journal));
        // Base is deduced from the slot, so each recorder derives from exactly the type that the
        // slot refers to.
        const auto record = [&]<class Base>(Ref<Base>& slot, const char* label) {
            slot = Ref<Base>(root.AddComponent<RecordingAs<Base>>(journal, label));
        };
        record(controller->permanentUpgradeController, "permanentUpgradeController");
        record(controller->playerController, "playerController");
        record(controller->cameraController, "cameraController");
        record(controller->projectileController, "projectileController");
        record(controller->levelController, "levelController");
        record(controller->internalUpgradeManager, "internalUpgradeManager");
        record(controller->currencies, "currencies");
        record(controller->gameloopController, "gameloopController");
        record(controller->saveSlots, "saveSlots");
        player = &root.AddComponent<RecordingPlayer>(journal);
        controller->player = Ref<Player>(player);
        // The player is the one listed object with a record to save, which lets the saving tests
        // judge by its dirty flag and its key.
        controller->callSaveData = {Ref<PersistedGameBehaviour<>>(player)};
        // Registered as a restart listener and not placed in a slot; it appears in the journal as
        // "additional".
        controller->AddRestartListener(root.AddComponent<RecordingBehaviour>(journal, "additional"));
        controller->onGameInit.AddListener([this] { journal.push_back("onGameInit"); });
        controller->onGameTime.AddListener([this](float) { journal.push_back("onGameTime"); });
    }

    // Reads the save-game store alone; saves of a separate preferences store are not included.
    int Saves() const { return saveGame->saves; }
};

TEST(GameControllerStartUp, InitialisesEverythingInTheGamesOrderBeforeTheFirstFrameWork) {
    RecordedGame game;
    EXPECT_EQ(BaseGameController::gameController.Get(), game.controller) << "set on creation";
    EXPECT_TRUE(game.journal.empty()) << "nothing is initialised on creation";

    game.world.scene.RunFrame(frame);
    // Both onGameInit entries precede the stores, so a listener cannot count on them being
    // initialised. The launch count rises from 0 to 1 between "additional" and
    // "gameloopController": sub-controllers before that point see the earlier count. The frame's
    // own onGameTime comes last.
    EXPECT_THAT(game.journal, ElementsAreArray<std::string>({
                                  "onGameInit",
                                  "onGameInit",
                                  "preferences.Initialize",
                                  "saveGame.Initialize",
                                  "permanentUpgradeController launch 0",
                                  "playerController launch 0",
                                  "cameraController launch 0",
                                  "projectileController launch 0",
                                  "levelController launch 0",
                                  "internalUpgradeManager launch 0",
                                  "currencies launch 0",
                                  "uiController",
                                  "additional launch 0",
                                  "gameloopController launch 1",
                                  "player",
                                  "saveSlots launch 1",
                                  "onGameTime",
                              }));
    EXPECT_TRUE(game.controller->IsStarted());
    EXPECT_TRUE(game.controller->IsRunning());
    EXPECT_TRUE(game.controller->timerAutoSave.IsRunning());
    EXPECT_EQ(game.world.application.frameRate, 60);
    EXPECT_FALSE(game.world.application.screenSleepAllowed);
    // The start-up frame already counts as game time.
    EXPECT_FLOAT_EQ(game.controller->GameTime(), frame);
}

TEST(GameControllerStartUp, ARestartInitialisesEverythingAgainAndAResetStartsAFreshState) {
    RecordedGame game;
    game.world.scene.RunFrame(frame);
    // The record must be saved before the restart, because the value expected at the end is read
    // back from the store.
    game.player->SetState(PlayerState{40});
    game.controller->SaveData();
    game.controller->StartTutorial();
    // A position is kept and not an iterator, since the restart appends to the vector and may
    // reallocate it.
    const std::size_t firstLaunch = game.journal.size();

    game.controller->Restart(true);
    // No frame runs after Restart, so the new entries show that the whole initialisation happens
    // inside the call.
    const Journal again(game.journal.begin() + static_cast<std::ptrdiff_t>(firstLaunch), game.journal.end());
    EXPECT_EQ(again.front(), "onGameInit");
    // The launch count survives the fresh state: the early sub-controllers now see 1 and the later
    // ones 2.
    EXPECT_THAT(again, ::testing::Contains("permanentUpgradeController launch 1"));
    EXPECT_THAT(again, ::testing::Contains("gameloopController launch 2"));
    EXPECT_FALSE(game.controller->IsTutorial()) << "a fresh game state";
    EXPECT_FLOAT_EQ(game.controller->GameTime(), 0);
    EXPECT_EQ(game.player->State().exampleData, 40) << "the record reloads from the store";
}

TEST(GameControllerStartUp, OneObjectServingAsBothStoresIsInitialisedAndSavedOnce) {
    RecordedGame game(true);
    game.world.scene.RunFrame(frame);
    EXPECT_EQ(std::count(game.journal.begin(), game.journal.end(), "preferences.Initialize"), 1);
    // The controller holds two references to one object here and has to notice that, otherwise the
    // counter would reach 2.
    game.controller->SaveData();
    EXPECT_EQ(game.Saves(), 1);
}

TEST(GameControllerStartUp, AMissingRequiredStoreStopsTheRestartWithTheFieldNamed) {
    RecordedGame game;
    game.controller->saveGame.Reset();
    ScopedLogCapture log;
    game.world.scene.RunFrame(frame);
    EXPECT_TRUE(log.Contains("the required reference saveGame is not set"));
    EXPECT_FALSE(game.controller->IsStarted());
    // Even the preferences store, which is set, has no entry: the missing reference is found
    // before any store is initialised.
    EXPECT_THAT(game.journal, ElementsAre("onGameInit", "onGameInit"));
}

// Phases of a timing case: seconds spent in each state, one after the other.
enum class Phase { running, paused, tutorial, notStarted };
struct Span {
    Phase phase;
    float seconds;
};

TEST(GameControllerAutoSave, SavesEveryTwentySecondsOfGameTimeOnly) {
    struct Case {
        const char* description;
        std::vector<Span> spans;
        int saves;
    };
    // Limits are missed or passed by half a second, so rounding in the sum of many frames cannot
    // decide a case. In 45 s the saves fall at about 20 s and 40 s, which makes 2. With a pause
    // between them, 10 + 9.5 = 19.5 s gives none and 10 + 10.5 = 20.5 s gives one, so the timer
    // keeps its progress.
    const Case cases[] = {
        {"just under 20 s of play", {{Phase::running, 19.5f}}, 0},
        {"just over 20 s of play", {{Phase::running, 20.5f}}, 1},
        {"45 s of play", {{Phase::running, 45}}, 2},
        {"a pause does not count", {{Phase::running, 10}, {Phase::paused, 30}, {Phase::running, 9.5f}}, 0},
        {"play after a pause counts on",
         {{Phase::running, 10}, {Phase::paused, 30}, {Phase::running, 10.5f}},
         1},
        {"a tutorial step does not count",
         {{Phase::running, 10}, {Phase::tutorial, 30}, {Phase::running, 9.5f}},
         0},
        {"play after a tutorial counts on",
         {{Phase::running, 10}, {Phase::tutorial, 30}, {Phase::running, 10.5f}},
         1},
        {"time before a start does not count", {{Phase::notStarted, 30}, {Phase::running, 19.5f}}, 0},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.description);
        RecordedGame game;
        game.world.scene.RunFrame(frame);
        // Starts at one frame and not at zero, because the start-up frame has already been played.
        float played = frame;
        for (const Span& span : testCase.spans) {
            // Ends the phase of the previous span first, so that a pause or tutorial does not
            // carry over into the next one.
            game.controller->UnpauseGame();
            game.controller->EndTutorial();
            switch (span.phase) {
            case Phase::paused:
                game.controller->PauseGame();
                break;
            case Phase::tutorial:
                game.controller->StartTutorial();
                break;
            case Phase::notStarted:
                // Clears the flag directly in the state. It stays clear until a running span sets
                // it again.
                game.controller->gameState->isStarted = false;
                break;
            case Phase::running:
                game.controller->gameState->isStarted = true;
                played += span.seconds;
                break;
            }
            game.world.RunSeconds(span.seconds);
        }
        EXPECT_EQ(game.Saves(), testCase.saves);
        // The tolerance is three frames, enough for spans that are not a whole number of frames
        // and for float rounding.
        EXPECT_NEAR(game.controller->GameTime(), played, 0.05f);
    }
}

TEST(GameControllerSaving, PauseQuitAndGameOverSaveAndBlockSaveDataStopsEveryWrite) {
    using Trigger = std::function<void(RecordedGame&)>;
    // The auto-save case runs 21 s, past the first interval of 20 s and well short of the second,
    // so one save is expected as for the other triggers.
    const std::pair<const char*, Trigger> triggers[] = {
        {"background", [](RecordedGame& game) { game.world.scene.onApplicationPause.Invoke(true); }},
        {"quit", [](RecordedGame& game) { game.world.scene.onApplicationQuit.Invoke(); }},
        {"game over", [](RecordedGame& game) { game.controller->GameOver(); }},
        {"auto-save", [](RecordedGame& game) { game.world.RunSeconds(21); }},
    };
    for (const auto& [name, trigger] : triggers) {
        for (const bool blocked : {false, true}) {
            SCOPED_TRACE(std::string(name) + (blocked ? ", blocked" : ""));
            RecordedGame game;
            game.world.scene.RunFrame(frame);
            game.controller->blockSaveData = blocked;
            // Gives the player an unsaved change, so the dirty flag and the stored key can show
            // whether the trigger wrote it.
            game.player->SetState(PlayerState{9});
            trigger(game);
            EXPECT_EQ(game.Saves(), blocked ? 0 : 1);
            // A blocked save must leave the record dirty; were the flag cleared, a later save
            // would take the change for written.
            EXPECT_EQ(game.player->stateDirty, blocked);
            EXPECT_EQ(game.world.preferences->HasKey("Player"), !blocked);
        }
    }
}

TEST(GameControllerSaving, TheBackgroundWhileTheStartMenuPausesSavesButCountsNoLaunch) {
    RecordedGame game;
    game.world.scene.RunFrame(frame);
    ASSERT_EQ(game.controller->LaunchCount(), 1);

    game.controller->PauseGame();
    // True sends the application to the background and false brings it back. The pair adds one
    // save, so the return does not save.
    game.world.scene.onApplicationPause.Invoke(true);
    game.world.scene.onApplicationPause.Invoke(false);
    EXPECT_EQ(game.Saves(), 1);
    EXPECT_EQ(game.controller->LaunchCount(), 1);

    // The same round trip while running adds one more save and raises the launch count from 1 to
    // 2.
    game.controller->UnpauseGame();
    game.world.scene.onApplicationPause.Invoke(true);
    game.world.scene.onApplicationPause.Invoke(false);
    EXPECT_EQ(game.Saves(), 2);
    EXPECT_EQ(game.controller->LaunchCount(), 2) << "a return while running is a launch";
}

TEST(GameControllerStartGame, TheFirstStartedGameIsTheFirstRunAndUnpausesThePhysics) {
    RecordedGame game;
    // The physics system is added before the start-up frame, so it is present when the controller
    // pauses and resumes.
    PhysicsWorld& physics = game.world.scene.AddSystem<PhysicsWorld>();
    game.world.scene.RunFrame(frame);
    game.controller->PauseGame();
    EXPECT_FALSE(physics.AutoSimulation()) << "a paused game does not simulate";
    game.controller->StartGame();
    EXPECT_TRUE(game.controller->IsFirstRun);
    EXPECT_TRUE(game.controller->IsRunning());
    EXPECT_TRUE(physics.AutoSimulation());
    game.controller->GameOver();
    game.controller->StartGame();
    EXPECT_FALSE(game.controller->IsFirstRun);
    // Two StartGame calls give 2, so the start-up frame is not counted as a run. The counter is
    // kept in the save game.
    EXPECT_EQ(game.saveGame->GetInt("RunCounter", 0), 2);
}

TEST(GameControllerVersions, FirstAndLatestVersionsFollowTheSaveGame) {
    struct Case {
        const char* description;
        std::optional<std::string> first;
        std::optional<std::string> last;
        bool latest;
        std::optional<std::string> lastAfter;
    };
    // This game is never run; it supplies the version of the running application for the table.
    RecordedGame probe;
    const std::string running = probe.world.appInfo.Version();
    // An absent value means that the key is missing. A save with no versions at all counts as
    // latest, while one that has a first version but no last version does not, and then receives
    // the running version.
    const Case cases[] = {
        {"fresh save", std::nullopt, std::nullopt, true, std::nullopt},
        {"saved by this version", "0.0.1", running, true, running},
        {"saved by an older version", "0.0.1", "0.0.2", false, "0.0.2"},
        {"never saved a version", "0.0.1", std::nullopt, false, running},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.description);
        RecordedGame game;
        game.world.scene.RunFrame(frame);
        ISaveController& saveGame = *game.controller->saveGame;
        // Start-up may have written these keys already, so a missing value is deleted explicitly
        // and not just left unset.
        for (const auto& [key, value] :
             {std::pair{"FirstTimeAppVersion", testCase.first}, std::pair{"LastAppVersion", testCase.last}}) {
            if (value) {
                saveGame.SetString(key, *value);
            } else {
                saveGame.DeleteKey(key);
            }
        }
        // This query comes before the key checks because it also writes: it fills in a missing
        // first version and, in the last case, the missing last version.
        EXPECT_EQ(game.controller->HasLatestSaveGame(), testCase.latest);
        EXPECT_EQ(saveGame.GetString("FirstTimeAppVersion", ""), testCase.first.value_or(running));
        EXPECT_EQ(saveGame.HasKey("LastAppVersion"), testCase.lastAfter.has_value());
        EXPECT_EQ(saveGame.GetString("LastAppVersion", ""), testCase.lastAfter.value_or(""));
        EXPECT_EQ(game.controller->FirstVersion(), testCase.first.value_or(running));
        // An older last version such as "0.0.2" survives the query and is replaced by the running
        // version at the next save.
        game.controller->SaveData();
        EXPECT_EQ(saveGame.GetString("LastAppVersion", ""), running);
    }
}

} // namespace
} // namespace floorbound
