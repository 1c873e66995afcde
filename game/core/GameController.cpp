#include "game/core/GameController.h"

#include "engine/scene/Time.h"
#include "game/core/SplashScreenFade.h"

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
        gameState.emplace();
    }
    if (!InitializeStores()) {
        return;
    }
    HandleOldSaveGameConversions(saveGame->GetString(SAVE_LastVersion, ""));

    // Persisted components load their records here, so the stores come first; the order of the rest
    // is the order in which they add their listeners to shared lists.
    for (const Ref<GameBehaviour>& subController :
         {tutorialController, permanentUpgradeController, playerController,
          Ref<GameBehaviour>(cameraController), projectileController, upgradeController,
          Ref<GameBehaviour>(levelController), particleController, Ref<GameBehaviour>(internalUpgradeManager),
          Ref<GameBehaviour>(currencies)}) {
        if (subController) {
            subController->Initialize(*this);
        }
    }
    if (!uiController) {
        ReportMissing("uiController");
        return;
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
    // The score counter and the tap effect take taps; neither is part of this scene yet.
    static_cast<void>(position);
}

void GameController::GameOver() {
    if (gameState) {
        gameState->isStarted = false;
    }
    SaveData();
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
