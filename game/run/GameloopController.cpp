/*
 * Drives a run by invoking phase events in a fixed order, while listeners do the actual work.
 * Coins gather in one running total, which leaves either through the purse or by being cleared.
 * Each level exit leads into the next level start, directly or through the fade.
 */
#include "game/run/GameloopController.h"

#include "engine/core/DevLog.h"
#include "engine/scene/Scene.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <utility>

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

// Exit listeners run before the next level is requested, so they still act on the old one. The
// fade may call the action later, hence the reference check inside it.
void GameloopController::ExitLevel() {
    OnLevelExit.Invoke();
    // The next level is built behind the fade, with game time frozen.
    std::function<void()> nextLevel = [gameloop = Ref<GameloopController>(this)] {
        if (gameloop) {
            gameloop->StartNewLevel();
        }
    };
    if (fade) {
        fade->RunBehindFade(std::move(nextLevel));
    } else {
        nextLevel();
    }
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
    if (!purse) {
        // Keeping the coins is the safe side: a purse that comes later can still take them.
        DevLog::LogError("GameloopController: no currency controller to pay the run's coins into");
        return;
    }
    purse->AddSoftCurrency(currentRunCurrency);
    // Cleared before listeners are told, so they see zero and a second grant adds nothing more.
    currentRunCurrency = BigValue();
    OnCurrencyChanged.Invoke(currentRunCurrency);
}

// Pays first, so OnRunEnd listeners find the total already settled; without a purse the event
// still fires and the coins stay.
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

// With no level loaded, or no `levels` set, quitting is not announced.
void GameloopController::HandleApplicationQuit() {
    if (levels && levels->IsLevelLoaded()) {
        OnAppQuit.Invoke();
    }
}

} // namespace floorbound
