#include "game/core/GameController.h"

#include "engine/scene/Time.h"
#include "game/core/SplashScreenFade.h"
#include "game/ui/ClickUIController.h"
#include "game/ui/FadeUI.h"
#include "game/ui/InGameUI.h"

#include <utility>

namespace floorbound {

namespace {
// Hands the character, its weapon and camera, the enemies and their bars over the arena what they use
// of the other subsystems and of the settings; each reference may be missing.
void HandCombatAndEnemies(GameController& game) {
    InGameUI* inGame = game.uiController ? game.uiController->inGameUI.Get() : nullptr;
    LevelController* levels = game.levelController.Get();
    if (CameraController* camera = game.cameraController.Get()) {
        camera->gameloopController = game.gameloopController;
        camera->roomFraming = levels ? InterfaceRef<RoomFraming>(*levels) : Ref<RoomFraming>();
    }
    if (ProjectileController* weapon = game.projectileController.Get()) {
        weapon->gameloopController = game.gameloopController;
        weapon->enemyRegistry = levels ? InterfaceRef<EnemyRegistry>(*levels) : Ref<EnemyRegistry>();
        weapon->projectileSettings =
            game.artSettings ? game.artSettings->projectileSettings : ProjectileSettings{};
    }
    if (PlayerController* players = game.playerController.Get()) {
        players->cameraController = game.cameraController;
        players->gameloopController = game.gameloopController;
        players->projectileController = game.projectileController;
        players->permanentUpgradeController = game.permanentUpgradeController;
        players->enemyRegistry = levels ? InterfaceRef<EnemyRegistry>(*levels) : Ref<EnemyRegistry>();
        players->playerInterface = inGame ? InterfaceRef<PlayerInterface>(*inGame) : Ref<PlayerInterface>();
        players->playerOptions =
            game.artSettings ? game.artSettings->PlayerSettings : SettingsRef<PlayerOptions>();
        players->playerSettings =
            game.gameSettings ? game.gameSettings->playerSettings : SettingsRef<PlayerInstanceSettings>();
    }
    if (levels) {
        EnemySurroundings& surroundings = levels->enemySurroundings;
        surroundings = EnemySurroundings{};
        if (game.gameSettings) {
            surroundings.settings = game.gameSettings->enemySettings;
            surroundings.scaling = game.gameSettings->internalUpgradeSettings;
        }
        if (game.artSettings) {
            surroundings.art = game.artSettings->enemySettings;
            surroundings.ragdollSettings = game.artSettings->ragdollSettings;
        }
        if (inGame) {
            surroundings.healthBars = inGame->enemyHealthBarController;
            if (inGame->worldTextController) {
                surroundings.combatText = InterfaceRef<CombatText>(*inGame->worldTextController);
            }
        }
    }
    if (!inGame) {
        return;
    }
    if (EnemyHealthBarController* bars = inGame->enemyHealthBarController.Get()) {
        bars->gameloopController = game.gameloopController;
    }
    if (BossHealthBar* boss = inGame->bossHealthBar.Get()) {
        boss->levelController = levels ? InterfaceRef<EnemyLevel>(*levels) : Ref<EnemyLevel>();
        boss->gameloopController = game.gameloopController;
    }
    if (PlayerHealthBar* bar = inGame->playerHealthBar.Get()) {
        bar->widthSettings.reset();
        if (game.artSettings) {
            bar->widthSettings = game.artSettings->healthBarSettings.playerHealthBar;
        }
    }
}

// The effect hooks shake the camera and play their sounds through the particle controller, which the
// gameplay components that own hooks are handed; the audio follows the run and the character.
void HandEffects(GameController& game) {
    ParticleController* effects = game.particleController.Get();
    if (effects) {
        CameraShake* shake = game.cameraController ? game.cameraController->cameraShake.Get() : nullptr;
        effects->cameraShaker = shake ? InterfaceRef<CameraShaker>(*shake) : Ref<CameraShaker>();
        effects->audioController = game.audioController;
    }
    if (game.projectileController) {
        game.projectileController->particleController = game.particleController;
    }
    if (game.playerController) {
        game.playerController->particleController = game.particleController;
    }
    if (game.levelController) {
        game.levelController->enemySurroundings.particleController = game.particleController;
    }
    AudioController* audio = game.audioController.Get();
    if (audio) {
        audio->preferences = game.preferences;
    }
    if (!audio || game.followingAudio) {
        return;
    }
    game.followingAudio = true;
    if (GameloopController* run = game.gameloopController.Get()) {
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
    if (PlayerController* players = game.playerController.Get()) {
        players->OnPlayerDeath.AddListener(*audio, [audio] { audio->SoundDeath(); });
    }
}
} // namespace

int GameController::HighestFloor() {
    return saveGame->GetInt(SAVE_HighestFloor, 0);
}

void GameController::SetHighestFloor(int value) {
    saveGame->SetInt(SAVE_HighestFloor, value);
}

void GameController::Restart(bool resetState) {
    onGameInit.Invoke();
    if (resetState) {
        gameState = GameState{};
    }
    if (!InitializeStores()) {
        return;
    }
    HandleOldSaveGameConversions(saveGame->GetString(SAVE_LastVersion, ""));

    HandCombatAndEnemies(*this);
    HandEffects(*this);
    HandOnToLevelController();
    // Each takes its own record of the game settings at its initialisation below.
    if (permanentUpgradeController && gameSettings) {
        permanentUpgradeController->settings = gameSettings->permanentUpgradeSettings;
    }
    if (internalUpgradeManager && gameSettings) {
        internalUpgradeManager->settings = gameSettings->internalUpgradeSettings;
    }
    // Persisted components load their records here, so the stores come first; the order of the rest
    // is the order in which they add their listeners to shared lists.
    for (const Ref<GameBehaviour>& subController :
         {Ref<GameBehaviour>(permanentUpgradeController), Ref<GameBehaviour>(playerController),
          Ref<GameBehaviour>(cameraController), Ref<GameBehaviour>(projectileController),
          Ref<GameBehaviour>(levelController), Ref<GameBehaviour>(particleController),
          Ref<GameBehaviour>(internalUpgradeManager), Ref<GameBehaviour>(currencies)}) {
        if (subController) {
            subController->Initialize(*this);
        }
    }
    if (!uiController) {
        ReportMissing("uiController");
        return;
    }
    uiController->links =
        InterfaceLinks{.game = InterfaceRef<GameFlow>(*this),
                       .levelController = levelController,
                       .gameloopController = gameloopController,
                       .currencies = currencies,
                       .permanentUpgradeController = permanentUpgradeController,
                       .playerController = playerController,
                       .currencyTruncateLimit = artSettings ? artSettings->currencyTruncateLimit : 0,
                       .screens = uiController,
                       .audioController = audioController};
    if (auto* clickInterface = dynamic_cast<ClickUIController*>(uiController.Get())) {
        clickInterface->slots = saveSlots;
    }
    uiController->Initialize(*this);
    if (audioController) {
        audioController->Initialize(*this);
    }
    // By index: an initialiser may register further ones.
    for (std::size_t index = 0; index < additionalInitializers.size(); ++index) {
        if (const Ref<GameBehaviour> initializer = additionalInitializers[index]) {
            initializer->Initialize(*this);
        }
    }
    LaunchGame();
    if (gameloopController) {
        gameloopController->purse = currencies ? InterfaceRef<Wallet>(*currencies) : Ref<Wallet>();
        FadeUI* fade = uiController->fadeUI.Get();
        gameloopController->fade = fade ? InterfaceRef<ScreenFade>(*fade) : Ref<ScreenFade>();
        gameloopController->levels =
            levelController ? InterfaceRef<RunLevels>(*levelController) : Ref<RunLevels>();
        gameloopController->Initialize(*this);
    }
    if (player) {
        player->Initialize(*this);
    }
    if (saveSlots) {
        saveSlots->Initialize(*this);
    }
    gameState->isStarted = true;
    if (SplashScreenFade* splash = SplashScreenFade::instance.Get()) {
        splash->FadeOut();
    }
    timerAutoSave.Start();
}

void GameController::HandOnToLevelController() {
    if (!levelController) {
        return;
    }
    levelController->gameloop = gameloopController;
    levelController->playerController = playerController;
    levelController->internalUpgradeManager = internalUpgradeManager;
    levelController->highestFloorRecord = InterfaceRef<HighestFloorRecord>(*this);
    levelController->healthPackSettings =
        gameSettings ? gameSettings->healthPackSettings : SettingsRef<HealthPackSettings>();
    levelController->rewards =
        artSettings ? Ref<const RewardArtSettings>(&artSettings->rewards, *artSettings) : nullptr;
}

void GameController::HandleTap(glm::vec2 position) {
    AddScore(1);
    if (playerTap) {
        playerTap->Queue(PlayerTapData{glm::vec3(position, 0), GameTime()});
    }
}

void GameController::GameOver() {
    if (gameState) {
        gameState->isStarted = false;
    }
    if (auto* clickInterface = dynamic_cast<ClickUIController*>(uiController.Get())) {
        clickInterface->HandleGameOver();
    }
    SaveData();
}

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
    gameController = Ref<GameController>(*this);
    controller = gameController;
    BaseGameController::Awake();
}

void GameController::Update() {
    if (!gameState || !gameState->isStarted || gameState->isPaused) {
        return;
    }
    if (!gameState->isTutorial) {
        gameState->gameTime += GetTime().DeltaTime();
        onGameTime.Invoke(gameState->gameTime);
    }
    if (player) {
        player->HandleUpdate();
    }
    if (gameState->isTutorial) {
        return;
    }
    if (uiController) {
        uiController->HandleUpdate();
    }
    if (timerAutoSave.IsDone()) {
        SaveData();
    }
}

} // namespace floorbound
