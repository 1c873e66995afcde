#include "game/core/GameController.h"

#include "engine/scene/Time.h"
#include "game/core/SplashScreenFade.h"
#include "game/ui/ClickUIController.h"
#include "game/ui/FadeUI.h"

#include <utility>

namespace floorbound {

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
         {tutorialController, Ref<GameBehaviour>(permanentUpgradeController),
          Ref<GameBehaviour>(playerController), Ref<GameBehaviour>(cameraController),
          Ref<GameBehaviour>(projectileController), upgradeController, Ref<GameBehaviour>(levelController),
          particleController, Ref<GameBehaviour>(internalUpgradeManager), Ref<GameBehaviour>(currencies)}) {
        if (subController) {
            subController->Initialize(*this);
        }
    }
    if (!uiController) {
        ReportMissing("uiController");
        return;
    }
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
        const Ref<FadeUI> fade = RefCast<FadeUI>(uiController->fadeUI);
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
    HandleAppLaunch();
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
    if (tutorialController) {
        tutorialController->HandleUpdate();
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
