#include "game/run/GameloopController.h"

#include "engine/core/DevLog.h"
#include "engine/scene/Scene.h"
#include "game/core/GameController.h"
#include "game/economy/CurrencyController.h"
#include "game/levels/LevelController.h"
#include "game/ui/FadeUI.h"

#include <nlohmann/json.hpp>

namespace floorbound {

void GameloopController::Awake() {
    GetScene().onApplicationQuit.AddListener(*this, [this] { HandleApplicationQuit(); });
    GetScene().onStateDump.AddListener(*this, [this](nlohmann::json& dump) {
        dump["runCoins"] = {{"coreValue", currentRunCurrency.CoreValue()},
                            {"coreExponent", currentRunCurrency.CoreExponent()}};
    });
}

void GameloopController::StartGame() {
    OnRunStart.Invoke();
    StartNewLevel();
}

void GameloopController::StartNewLevel() {
    OnLevelStart.Invoke();
}

void GameloopController::ExitLevel() {
    OnLevelExit.Invoke();
    // The next level is built behind the fade, with game time frozen.
    FadeUI::RunBehindFade(gameController ? gameController->uiController.Get() : nullptr,
                          [gameloop = Ref<GameloopController>(this)] {
                              if (gameloop) {
                                  gameloop->StartNewLevel();
                              }
                          });
}

void GameloopController::Pause() {
    GetScene().GetTime().SetTimeScale(0);
}

void GameloopController::Unpause() {
    GetScene().GetTime().SetTimeScale(1);
}

void GameloopController::CurrencyEarned(const BigValue& amount) {
    currentRunCurrency.AddValue(amount);
    OnCurrencyChanged.Invoke(currentRunCurrency);
}

void GameloopController::GrantRunCurrency() {
    CurrencyController* purse = gameController ? gameController->currencies.Get() : nullptr;
    if (!purse) {
        // Keeping the coins is the safe side: a purse that comes later can still take them.
        DevLog::LogError("GameloopController: no currency controller to pay the run's coins into");
        return;
    }
    purse->SoftCurrency().AddSoftCurrency(currentRunCurrency);
    currentRunCurrency = BigValue();
    OnCurrencyChanged.Invoke(currentRunCurrency);
}

void GameloopController::EndRun() {
    GrantRunCurrency();
    OnRunEnd.Invoke(false);
}

void GameloopController::CancelRun() {
    currentRunCurrency = BigValue();
    OnCurrencyChanged.Invoke(currentRunCurrency);
    OnRunCancelled.Invoke();
    OnRunEnd.Invoke(true);
}

void GameloopController::HandleApplicationQuit() {
    if (gameController && gameController->levelController &&
        gameController->levelController->GetCurrentLevelSettings()) {
        OnAppQuit.Invoke();
    }
}

} // namespace floorbound
