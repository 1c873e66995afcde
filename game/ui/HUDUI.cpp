/*
 * Runs the short-lived parts of the display, which are the upgrade explanation, the hit flash and
 * the room-cleared banner, and decides when the pause button may act. SetUpgrade and RoomCleared
 * share a pattern: activate the object, restart its tween, stop the previous timer and start a new
 * one. Level events and button clicks arrive through listeners added once in OnInitialize, which
 * needs `links` filled beforehand.
 */
#include "game/ui/HUDUI.h"

#include "engine/core/DevLog.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/behaviours/GameContext.h"
#include "game/run/GameloopController.h"
#include "game/ui/FadeUI.h"
#include "game/ui/GameOverUIController.h"
#include "game/ui/InGameUI.h"
#include "game/ui/PauseMenuUIController.h"
#include "game/ui/UIController.h"
#include "game/upgrades/UpgradeSetting.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace floorbound {

namespace {

// Waits a second of game time, then hides the explanation panel (run on the game controller, so it
// finishes even when the display was closed meanwhile).
Routine DeactivateAfterHide(Ref<SceneObject> panel) {
    co_await Seconds(1);
    if (panel) {
        panel->SetActive(false);
    }
}

} // namespace

void HUDUI::Awake() {
    GetScene().onStateDump.AddListener(*this, [this](nlohmann::json& dump) {
        dump["roomClearedBanner"] = roomClearedObject && roomClearedObject->ActiveInHierarchy();
    });
}

void HUDUI::OnInitialize() {
    UIElement::OnInitialize();
    if (coinCounter) {
        // Copied before Initialize, so the counter already has its links while it sets itself up.
        coinCounter->links = links;
        coinCounter->Initialize(static_cast<GameBehaviour&>(*this));
    }
    if (animationTarget) {
        animationTarget->SetActive(false);
    }
    if (roomClearedObject) {
        roomClearedObject->SetActive(false);
    }
    // The steps above repeat on every restart, while the listeners below are added only once; a
    // second set would handle each event twice. The controllers and the button must therefore be
    // in place by the first call.
    if (listening) {
        return;
    }
    if (links.levelController) {
        links.levelController->OnLevelClear.AddListener(
            *this, [this](bool enemiesCleared) { RoomCleared(enemiesCleared); });
    }
    if (links.gameloopController) {
        // Walking out under the banner freezes time behind the fade, so its own timer would carry it
        // into the next room.
        links.gameloopController->OnLevelExit.AddListener(*this, [this] { HideRoomCleared(); });
    }
    if (pauseButton) {
        pauseButton->onClick.AddListener(*this, [this] { PausePressed(); });
    }
    listening = true;
}

void HUDUI::SetUpgrade(const UpgradeSetting& upgrade) {
    const UpgradeRarity rarity = upgrade.upgradeRarity;
    if (!animationTarget) {
        return;
    }
    animationTarget->SetActive(true);
    if (titleText) {
        titleText->text = upgrade.title;
        const auto colour =
            std::find_if(titleTextColors.begin(), titleTextColors.end(),
                         [rarity](const UpgradeTextColor& entry) { return entry.rarity == rarity; });
        // Without an entry for the rarity the title keeps the colour it had, and the gap is
        // logged.
        if (colour != titleTextColors.end()) {
            titleText->color = colour->textColor;
        } else {
            DevLog::LogError("HUDUI: titleTextColors has no entry for rarity {0}", EnumName(rarity));
        }
    }
    if (descriptionText) {
        descriptionText->text = upgrade.description;
    }
    Tweens::Restart(*animationTarget, showAnimationID);
    // An older timer would cut the new explanation short. With hideAfter at 2, an upgrade taken
    // 1.5 seconds after another would vanish after half a second; restarting the timer gives it
    // the full 2.
    if (hideRoutine) {
        StopRoutine(hideRoutine);
    }
    hideRoutine = StartRoutine(HideAfterDelay());
}

Routine HUDUI::HideAfterDelay() {
    co_await Seconds(hideAfter);
    Hide();
}

void HUDUI::Hide() {
    if (!animationTarget) {
        return;
    }
    // The panel has to stay active for its hide tween to be seen, so deactivation follows a second
    // later. With hideAfter at 2 the panel goes inactive about 3 seconds after SetUpgrade.
    Tweens::Restart(*animationTarget, hideAnimationID);
    if (gameContext) {
        gameContext->StartRoutine(DeactivateAfterHide(animationTarget));
    }
}

void HUDUI::OnPlayerHit() {
    if (hitFlashTarget) {
        Tweens::Restart(*hitFlashTarget, hitFlashAnimID);
    }
}

void HUDUI::PausePressed() {
    if (!links.screens) {
        return;
    }
    UIController& interface = *links.screens;
    if (const FadeUI* fade = interface.fadeUI.Get(); fade && fade->IsFading()) {
        // The fade resumes time when it ends, which would run the game behind the pause menu.
        return;
    }
    // The menu opens only from a run that has one, and neither a second time nor on top of the
    // game-over screen.
    InGameUI* inGame = interface.inGameUI.Get();
    if (!inGame || !inGame->pauseMenu || inGame->pauseMenu->IsOpen()) {
        return;
    }
    if (inGame->gameOverUIController && inGame->gameOverUIController->IsOpen()) {
        return;
    }
    inGame->pauseMenu->Open();
}

void HUDUI::RoomCleared(bool enemiesCleared) {
    // A room left with enemies alive changes nothing here, not even a banner already showing.
    if (!enemiesCleared || !roomClearedObject) {
        return;
    }
    roomClearedObject->SetActive(true);
    Tweens::Restart(*roomClearedObject, roomClearedAnimation);
    // Two rooms cleared in quick succession would otherwise let the first timer hide the second
    // banner early.
    if (roomClearedRoutine) {
        StopRoutine(roomClearedRoutine);
    }
    roomClearedRoutine = StartRoutine(ShowRoomCleared());
}

Routine HUDUI::ShowRoomCleared() {
    co_await Seconds(roomClearedAnimationDuration);
    if (roomClearedObject) {
        roomClearedObject->SetActive(false);
    }
}

void HUDUI::HideRoomCleared() {
    // Stopping the timer matters as much as hiding: left running, it could switch off a banner
    // shown for the next room.
    if (roomClearedRoutine) {
        StopRoutine(roomClearedRoutine);
    }
    if (roomClearedObject) {
        roomClearedObject->SetActive(false);
    }
}

} // namespace floorbound
