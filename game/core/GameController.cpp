/*
 * Connects the parts of the game and drives them, from start-up through each frame to game over.
 * Restart is the centre: it prepares the stores, passes references and settings to the
 * sub-controllers through the HandOnTo methods, then initialises them in a fixed order and finally
 * marks the game as started. Each part is handed its collaborators before its Initialize runs.
 * Most parts are optional, and a missing one is skipped or passed on as an empty reference,
 * whereas missing stores or a missing interface end the restart. Update then advances play time,
 * updates the parts and autosaves, as long as the game is started and not paused. The application
 * events wrap the base versions so that analytics is told at the right moment relative to saving
 * and launch counting.
 */
#include "game/core/GameController.h"

#include "engine/scene/Time.h"
#include "game/core/SplashScreenFade.h"
#include "game/tutorial/FTUETutorial.h"
#include "game/tutorial/TutorialCoach.h"
#include "game/tutorial/TutorialInterface.h"
#include "game/tutorial/TutorialReports.h"
#include "game/tutorial/UI_Tutorial.h"
#include "game/ui/ClickUIController.h"
#include "game/ui/FadeUI.h"
#include "game/ui/InGameUI.h"

#include <utility>

namespace floorbound {

// Runs on every restart, before any of these parts is initialised. Where a source is missing, the
// matching field is usually overwritten with an empty reference or default settings, so nothing
// from an earlier restart lingers there.
void GameController::HandOnToCombatAndEnemies() {
    InGameUI* inGame = uiController ? uiController->inGameUI.Get() : nullptr;
    LevelController* levels = levelController.Get();
    if (CameraController* camera = cameraController.Get()) {
        camera->gameloopController = gameloopController;
        camera->roomFraming = levels ? InterfaceRef<RoomFraming>(*levels) : Ref<RoomFraming>();
    }
    if (ProjectileController* weapon = projectileController.Get()) {
        weapon->gameloopController = gameloopController;
        weapon->enemyRegistry = levels ? InterfaceRef<EnemyRegistry>(*levels) : Ref<EnemyRegistry>();
        weapon->projectileSettings = artSettings ? artSettings->projectileSettings : ProjectileSettings{};
    }
    if (PlayerController* players = playerController.Get()) {
        players->cameraController = cameraController;
        players->gameloopController = gameloopController;
        players->projectileController = projectileController;
        players->permanentUpgradeController = permanentUpgradeController;
        players->enemyRegistry = levels ? InterfaceRef<EnemyRegistry>(*levels) : Ref<EnemyRegistry>();
        players->playerInterface = inGame ? InterfaceRef<PlayerInterface>(*inGame) : Ref<PlayerInterface>();
        players->playerOptions = artSettings ? artSettings->PlayerSettings : SettingsRef<PlayerOptions>();
        players->playerSettings =
            gameSettings ? gameSettings->playerSettings : SettingsRef<PlayerInstanceSettings>();
    }
    if (levels) {
        EnemySurroundings& surroundings = levels->enemySurroundings;
        // Starts from an empty record so that values whose source has gone do not survive. This
        // also clears the particle controller that HandOnToEffects puts into the same record, so
        // that method has to run after this one.
        surroundings = EnemySurroundings{};
        if (gameSettings) {
            surroundings.settings = gameSettings->enemySettings;
            surroundings.scaling = gameSettings->internalUpgradeSettings;
        }
        if (artSettings) {
            surroundings.art = artSettings->enemySettings;
            surroundings.ragdollSettings = artSettings->ragdollSettings;
        }
        if (inGame) {
            surroundings.healthBars = inGame->enemyHealthBarController;
            surroundings.bossHealthBar = inGame->bossHealthBar;
            // The text controller is a reference of its own and can be unset even when the in-game
            // interface exists; combatText then stays empty from the reset above.
            if (inGame->worldTextController) {
                surroundings.combatText = InterfaceRef<CombatText>(*inGame->worldTextController);
            }
        }
    }
    if (!inGame) {
        return;
    }
    if (EnemyHealthBarController* bars = inGame->enemyHealthBarController.Get()) {
        bars->gameloopController = gameloopController;
    }
    if (BossHealthBar* boss = inGame->bossHealthBar.Get()) {
        boss->levelController = levels ? InterfaceRef<EnemyLevel>(*levels) : Ref<EnemyLevel>();
        boss->gameloopController = gameloopController;
    }
    if (PlayerHealthBar* bar = inGame->playerHealthBar.Get()) {
        // Left without a value when there are no art settings, which is distinct from holding
        // default widths.
        bar->widthSettings.reset();
        if (artSettings) {
            bar->widthSettings = artSettings->healthBarSettings.playerHealthBar;
        }
    }
}

int GameController::HighestFloor() {
    return saveGame->GetInt(SAVE_HighestFloor, 0);
}

// Stores the value as given, even if it is lower than the current record; comparing the two is up
// to the caller.
void GameController::SetHighestFloor(int value) {
    saveGame->SetInt(SAVE_HighestFloor, value);
}

// With resetState false the existing gameState is kept, and it must exist, because the end of this
// method writes to it. Start creates it before its call. If a required reference is missing, the
// method returns early; after Start the state is then still not started and Update does nothing.
void GameController::Restart(bool resetState) {
    onGameInit.Invoke();
    if (resetState) {
        gameState = GameState{};
    }
    if (!InitializeStores()) {
        return;
    }
    // Needs the initialised stores and comes before the sub-controllers load their records. The
    // version passed is empty when the save game holds none.
    HandleOldSaveGameConversions(saveGame->GetString(SAVE_LastVersion, ""));

    // The hand-overs come before the initialisation loop, so each sub-controller finds its
    // collaborators set when its Initialize runs. HandOnToEffects must stay behind
    // HandOnToCombatAndEnemies, which resets the enemy surroundings that both fill.
    HandOnToCombatAndEnemies();
    HandOnToEffects();
    HandOnToLevelController();
    HandOnToUpgrades();
    HandOnToTutorial();
    // Persisted components load their records here, so the stores come first; the order of the rest
    // is the order in which they add their listeners to shared lists.
    for (const Ref<GameBehaviour>& subController :
         {Ref<GameBehaviour>(tutorialController), Ref<GameBehaviour>(permanentUpgradeController),
          Ref<GameBehaviour>(playerController), Ref<GameBehaviour>(cameraController),
          Ref<GameBehaviour>(projectileController), Ref<GameBehaviour>(upgradeController),
          Ref<GameBehaviour>(levelController), Ref<GameBehaviour>(particleController),
          Ref<GameBehaviour>(internalUpgradeManager), Ref<GameBehaviour>(currencies)}) {
        if (subController) {
            subController->Initialize(*this);
        }
    }
    // Checked only here, so the sub-controllers above have already been initialised when a missing
    // interface stops the restart.
    if (!uiController) {
        ReportMissing("uiController");
        return;
    }
    HandOnToInterface();
    uiController->Initialize(*this);
    if (audioController) {
        audioController->Initialize(*this);
    }
    // By index: an initialiser may register further ones.
    for (std::size_t index = 0; index < additionalInitializers.size(); ++index) {
        // Holds a copy of the reference, not a reference into the vector: a registration during
        // Initialize can reallocate the vector's storage.
        if (const Ref<GameBehaviour> initializer = additionalInitializers[index]) {
            initializer->Initialize(*this);
        }
    }
    // Counted before analytics asks for the number further down: with 3 launches stored, 4 is
    // written and HandleApplaunch receives 4. Every restart that gets this far adds one, not just
    // the first.
    LaunchGame();
    // Comes ahead of analytics, which is handed this same object as its consent source.
    if (checkForGDPR) {
        HandOnToConsent();
        checkForGDPR->Initialize(*this);
    }
    if (analytics) {
        HandOnToAnalytics();
        analytics->Initialize(*this);
    }
    if (gameloopController) {
        HandOnToRunLoop();
        gameloopController->Initialize(*this);
    }
    if (player) {
        player->Initialize(*this);
    }
    if (saveSlots) {
        saveSlots->Initialize(*this);
    }
    // Set once everything above is initialised. After a fresh state, Update returns at its first
    // check until this point, so no frame runs on half-connected parts.
    gameState->isStarted = true;
    if (analytics) {
        analytics->HandleApplaunch(LaunchCount());
    }
    if (SplashScreenFade* splash = SplashScreenFade::instance.Get()) {
        splash->FadeOut();
    }
    timerAutoSave.Start();
}

// Without game settings the first two controllers keep the settings they have, while the upgrade
// controller's settings are replaced by an empty reference.
void GameController::HandOnToUpgrades() {
    // Each takes its own record of the game settings at its initialisation.
    if (permanentUpgradeController && gameSettings) {
        permanentUpgradeController->settings = gameSettings->permanentUpgradeSettings;
    }
    if (internalUpgradeManager && gameSettings) {
        internalUpgradeManager->settings = gameSettings->internalUpgradeSettings;
    }
    if (UpgradeController* upgrades = upgradeController.Get()) {
        upgrades->gameloopController = gameloopController;
        upgrades->projectileController = projectileController;
        upgrades->playerController = playerController;
        upgrades->upgradeGameSettings =
            gameSettings ? gameSettings->upgradeGameSettings : SettingsRef<UpgradeGameSettings>();
    }
}

// The effect hooks shake the camera and play their sounds through the particle controller, which the
// gameplay components that own hooks are handed; the audio follows the run and the character.
void GameController::HandOnToEffects() {
    if (ParticleController* effects = particleController.Get()) {
        // The shaker hangs off the camera controller, so either of the two may be missing; effects
        // then get an empty reference.
        CameraShake* shake = cameraController ? cameraController->cameraShake.Get() : nullptr;
        effects->cameraShaker = shake ? InterfaceRef<CameraShaker>(*shake) : Ref<CameraShaker>();
        effects->audioController = audioController;
    }
    if (projectileController) {
        projectileController->particleController = particleController;
    }
    if (playerController) {
        playerController->particleController = particleController;
    }
    if (levelController) {
        levelController->enemySurroundings.particleController = particleController;
    }
    AudioController* audio = audioController.Get();
    if (audio) {
        audio->preferences = preferences;
    }
    // The references above are renewed on every restart, but the listeners are added once. Without
    // the flag a second restart would add them again, and one death would call SoundDeath twice.
    // When there is no audio the flag stays false, so a later restart can still subscribe.
    if (!audio || followingAudio) {
        return;
    }
    // Set even if the run loop or the player controller is missing now; one that appears later is
    // not followed.
    followingAudio = true;
    if (GameloopController* run = gameloopController.Get()) {
        run->OnRunStart.AddListener(*audio, [audio] {
            audio->StartGame();
            audio->SoundAmbientStart();
        });
        // A cancelled run ends too (OnRunEnd(true)).
        run->OnRunEnd.AddListener(*audio, [audio](bool) {
            audio->EndGame();
            audio->SoundAmbientEnd();
        });
    }
    if (PlayerController* players = playerController.Get()) {
        players->OnPlayerDeath.AddListener(*audio, [audio] { audio->SoundDeath(); });
    }
}

// Uses uiController without a check, so it must be called after Restart has tested it, and before
// the interface is initialised.
void GameController::HandOnToInterface() {
    uiController->links =
        InterfaceLinks{.game = InterfaceRef<GameFlow>(*this),
                       .levelController = levelController,
                       .gameloopController = gameloopController,
                       .currencies = currencies,
                       .permanentUpgradeController = permanentUpgradeController,
                       .playerController = playerController,
                       .upgradeController = upgradeController,
                       .currencyTruncateLimit = artSettings ? artSettings->currencyTruncateLimit : 0,
                       .screens = uiController,
                       .audioController = audioController};
    // Save slots exist in just this kind of interface; for others the cast gives null and the step
    // is skipped.
    if (auto* clickInterface = dynamic_cast<ClickUIController*>(uiController.Get())) {
        clickInterface->slots = saveSlots;
    }
}

// Requires both gameloopController and uiController; Restart tests them before calling. The purse,
// fade and levels are passed as interfaces, each empty when its provider is missing.
void GameController::HandOnToRunLoop() {
    gameloopController->purse = currencies ? InterfaceRef<Wallet>(*currencies) : Ref<Wallet>();
    FadeUI* fade = uiController->fadeUI.Get();
    gameloopController->fade = fade ? InterfaceRef<ScreenFade>(*fade) : Ref<ScreenFade>();
    gameloopController->levels =
        levelController ? InterfaceRef<RunLevels>(*levelController) : Ref<RunLevels>();
}

void GameController::HandOnToLevelController() {
    if (!levelController) {
        return;
    }
    levelController->gameloop = gameloopController;
    levelController->playerController = playerController;
    levelController->internalUpgradeManager = internalUpgradeManager;
    // This controller itself serves as the record of the highest floor, backed by the save game,
    // so the level controller needs no access to the store.
    levelController->highestFloorRecord = InterfaceRef<HighestFloorRecord>(*this);
    levelController->upgradeController = upgradeController;
    InGameUI* inGame = uiController ? uiController->inGameUI.Get() : nullptr;
    levelController->upgradeOfferScreen = inGame && inGame->upgradeUIController
                                              ? InterfaceRef<UpgradeOfferScreen>(*inGame->upgradeUIController)
                                              : Ref<UpgradeOfferScreen>();
    levelController->healthPackSettings =
        gameSettings ? gameSettings->healthPackSettings : SettingsRef<HealthPackSettings>();
    // Points at the record inside the art settings rather than at a copy, and names the settings
    // component along with it because the record is a member of that component.
    levelController->rewards =
        artSettings ? Ref<const RewardArtSettings>(&artSettings->rewards, *artSettings) : nullptr;
}

void GameController::HandOnToTutorial() {
    if (!tutorialController) {
        return;
    }
    InGameUI* inGame = uiController ? uiController->inGameUI.Get() : nullptr;
    UI_Tutorial* overlay = uiController ? uiController->tutorial.Get() : nullptr;
    tutorialController->host = InterfaceRef<TutorialHost>(*this);
    tutorialController->tutorialUI = uiController ? uiController->tutorial : Ref<UI_Tutorial>();
    Ref<Tutorial> firstTime;
    for (const Ref<Tutorial>& step : tutorialController->tutorials) {
        // An unset step or one of another type gives null here and is left as it is.
        if (auto* ftue = dynamic_cast<FTUETutorial*>(step.Get())) {
            ftue->levelController = levelController;
            ftue->gameloopController = gameloopController;
            ftue->playerController = playerController;
            ftue->tutorialInterface =
                inGame ? InterfaceRef<TutorialInterface>(*inGame) : Ref<TutorialInterface>();
            ftue->reports = analytics ? InterfaceRef<TutorialReports>(*analytics) : Ref<TutorialReports>();
            // Each matching step gets the references above, but the coach follows the first one.
            // For a list of another type, then A, then B, both A and B are connected and the coach
            // gets A; with no match its step is empty.
            if (!firstTime) {
                firstTime = step;
            }
        }
    }
    if (TutorialCoach* coach = overlay ? overlay->coach.Get() : nullptr) {
        coach->levelController = levelController;
        coach->playerController = playerController;
        coach->step = firstTime;
        coach->camera = cameraController ? cameraController->camera : Ref<Camera>();
    }
}

// Called by Restart once analytics is known to be set and before it is initialised. Without game
// settings its two settings references keep their present values; the other references are
// overwritten each time.
void GameController::HandOnToAnalytics() {
    analytics->host = InterfaceRef<AnalyticsHost>(*this);
    if (gameSettings) {
        analytics->amplitudeSettings = gameSettings->amplitude;
        analytics->analyticsSettings = gameSettings->analytics;
    }
    analytics->gameloopController = gameloopController;
    analytics->levelController = levelController;
    analytics->playerController = playerController;
    analytics->upgradeController = upgradeController;
    analytics->currencies = currencies;
    analytics->permanentUpgradeController = permanentUpgradeController;
    analytics->consent = checkForGDPR;
    analytics->networkUrlOverride = GetScene().Services().analyticsUrl;
}

// The dialog is optional; without it the consent object is still initialised by Restart.
void GameController::HandOnToConsent() {
    if (ConsentDialog* dialog = consentDialog.Get()) {
        dialog->consent = checkForGDPR;
        if (gameloopController) {
            dialog->Follow(*gameloopController);
        }
    }
}

// Receives 0 from StartGame on the very first run and the new total from AddOnePlay.
void GameController::RunsCounted(int runs) {
    if (analytics) {
        analytics->RunsPlayed(runs);
    }
}

void GameController::OnApplicationQuit() {
    if (analytics) {
        // Comes before the base call because that one saves: a record changed here can still be
        // part of the save.
        analytics->LogLastSeen();
    }
    BaseGameController::OnApplicationQuit();
}

void GameController::OnApplicationPause(bool pause) {
    // Read before the base call, so the state at the moment of the event decides, whatever saving
    // sets off.
    const bool running = IsRunning();
    if (pause && running && analytics) {
        analytics->LogLastSeen();
    }
    // The base saves on pause and counts one more launch on resume.
    BaseGameController::OnApplicationPause(pause);
    // Follows the base call, which has just raised the launch count: with 7 stored before the
    // resume, 8 is reported.
    if (!pause && running && analytics) {
        analytics->HandleApplaunch(LaunchCount());
    }
}

// The tap is worth one point whether or not a playerTap receiver is set. Its position is extended
// with z = 0 and stamped with the play time, which stands still during tutorial steps.
void GameController::HandleTap(glm::vec2 position) {
    AddScore(1);
    if (playerTap) {
        playerTap->Queue(PlayerTapData{glm::vec3(position, 0), GameTime()});
    }
}

// Clearing the flag makes Update return early, which also halts autosaving, so the game is saved
// explicitly here. The save comes last to include what the interface changes in its game-over
// handling. The rest of the state, such as the play time, is kept.
void GameController::GameOver() {
    if (gameState) {
        gameState->isStarted = false;
    }
    if (auto* clickInterface = dynamic_cast<ClickUIController*>(uiController.Get())) {
        clickInterface->HandleGameOver();
    }
    SaveData();
}

// Scores live in the click interface; with any other interface the points are dropped and
// HighScore returns 0.
void GameController::AddScore(int score) {
    if (auto* clickInterface = dynamic_cast<ClickUIController*>(uiController.Get())) {
        clickInterface->AddScore(score);
    }
}

int GameController::HighScore() const {
    const auto* clickInterface = dynamic_cast<const ClickUIController*>(uiController.Get());
    return clickInterface ? clickInterface->HighScoreValue() : 0;
}

void GameController::HandleOldSaveGameConversions(std::string_view previousVersion) {
    static_cast<void>(previousVersion);
}

void GameController::Awake() {
    // Set before the base Awake and before any Start, so code that looks up the controller
    // statically, such as CurrentTime, can use it from here on.
    gameController = Ref<GameController>(*this);
    controller = gameController;
    BaseGameController::Awake();
}

void GameController::Update() {
    if (!gameState || !gameState->isStarted || gameState->isPaused) {
        return;
    }
    // Play time stands still in a tutorial step, while the player and the tutorial below are still
    // updated. Otherwise a frame of 0.5 seconds at time 10 raises onGameTime with 10.5.
    if (!gameState->isTutorial) {
        gameState->gameTime += GetTime().DeltaTime();
        onGameTime.Invoke(gameState->gameTime);
        if (analytics) {
            analytics->HandlePlayTime(GetTime().DeltaTime());
        }
    }
    if (player) {
        player->HandleUpdate();
    }
    if (tutorialController) {
        tutorialController->HandleUpdate();
    }
    // Tested again because the updates above can start or end a tutorial step. If one starts in
    // this frame, its time has already been counted, but the interface update and the autosave are
    // held back.
    if (gameState->isTutorial) {
        return;
    }
    if (uiController) {
        uiController->HandleUpdate();
    }
    // SaveData restarts this timer itself, so a finished timer leads to one save and not to one
    // per frame.
    if (timerAutoSave.IsDone()) {
        SaveData();
    }
}

} // namespace floorbound
