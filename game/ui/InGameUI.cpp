/*
 * Hands the game's links to the widgets of a run, initialises them in a fixed order, and forwards
 * calls from the character and the tutorial to the widget concerned. OnInitialize works in two
 * passes, links first and Initialize second, because widgets such as the heads-up display read
 * their links while initialising.
 */
#include "game/ui/InGameUI.h"

#include <utility>

namespace floorbound {

void InGameUI::OnInitialize() {
    UIElement::OnInitialize();
    // The interface widgets get what the interface is handed of the game.
    auto hand = [this](const auto& widget) {
        if (widget) {
            widget->links = links;
        }
    };
    hand(gameOverUIController);
    hand(worldTextController);
    hand(hud);
    hand(floorProgressBar);
    hand(pauseMenu);
    hand(upgradeUIController);
    if (upgradeUIController) {
        upgradeUIController->hud = hud;
    }
    // The order the widgets rely on: the game-over screen and the health bars before the heads-up
    // display that reports into them, the pause menu last.
    auto initialize = [this](GameBehaviour* widget) {
        if (widget) {
            widget->Initialize(static_cast<GameBehaviour&>(*this));
        }
    };
    initialize(joystick.Get());
    initialize(upgradeUIController.Get());
    initialize(gameOverUIController.Get());
    initialize(enemyHealthBarController.Get());
    initialize(bossHealthBar.Get());
    initialize(worldTextController.Get());
    initialize(playerHealthBar.Get());
    initialize(hud.Get());
    initialize(floorProgressBar.Get());
    initialize(pauseMenu.Get());
}

JoyStick* InGameUI::Joystick() const {
    return joystick.Get();
}

void InGameUI::FollowWithHealthBar(Ref<SceneObject> character) {
    if (playerHealthBar) {
        playerHealthBar->SetTarget(std::move(character));
    }
}

void InGameUI::HealthChanged(int health, int maxHealth) {
    if (playerHealthBar) {
        playerHealthBar->OnHealthChanged(health, maxHealth);
    }
}

void InGameUI::PlayerHit() {
    if (hud) {
        hud->OnPlayerHit();
    }
}

void InGameUI::ShowDamageText(std::string text, Ref<SceneObject> target) {
    if (worldTextController) {
        worldTextController->ShowBasicText(std::move(text), glm::vec4(1, 1, 1, 1), std::move(target));
    }
}

void InGameUI::HideFloorProgress() {
    // The strip is the whole panel, so hiding it is enough; the bar's own object is switched off
    // only when there is no strip.
    if (floorStrip) {
        floorStrip->SetActive(false);
    } else if (floorProgressBar) {
        floorProgressBar->Object().SetActive(false);
    }
}

void InGameUI::ShowFloorProgress() {
    if (floorStrip) {
        floorStrip->SetActive(true);
    }
    // Not an else branch as in HideFloorProgress: the bar needs Setup whether or not a strip
    // exists, and it gets it once its object is active.
    if (floorProgressBar) {
        floorProgressBar->Object().SetActive(true);
        floorProgressBar->Setup();
    }
}

} // namespace floorbound
