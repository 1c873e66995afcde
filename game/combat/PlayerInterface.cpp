/*
 * Passes the character's calls on to the widgets of the in-game interface. Interface walks from
 * the game controller to the in-game UI, and each function then looks up its own widget there. A
 * missing link on that path yields null, and the call ends without effect. Nothing is cached, so
 * each call sees the widgets the scene holds at that moment.
 */
#include "game/combat/PlayerInterface.h"

#include "game/combat/JoyStick.h"
#include "game/core/GameController.h"
#include "game/ui/UIController.h"
#include "game/enemies/PlayerHealthBar.h"
#include "game/ui/HUDUI.h"
#include "game/ui/InGameUI.h"
#include "game/ui/WorldTextController.h"

namespace floorbound::PlayerInterface {

namespace {
InGameUI* Interface(GameController& game) {
    UIController* interface = game.uiController.Get();
    return interface ? interface->inGameUI.Get() : nullptr;
}
} // namespace

// Null without a UI controller, an in-game UI or a stick in it, so callers must check the result.
JoyStick* Joystick(GameController& game) {
    InGameUI* interface = Interface(game);
    return interface ? interface->joystick.Get() : nullptr;
}

void FollowWithHealthBar(GameController& game, Ref<SceneObject> character) {
    InGameUI* interface = Interface(game);
    // The conditional guards the step from interface to bar, the if the bar itself.
    if (PlayerHealthBar* bar = interface ? interface->playerHealthBar.Get() : nullptr) {
        bar->SetTarget(std::move(character));
    }
}

void HealthChanged(GameController& game, int health, int maxHealth) {
    InGameUI* interface = Interface(game);
    if (PlayerHealthBar* bar = interface ? interface->playerHealthBar.Get() : nullptr) {
        bar->OnHealthChanged(health, maxHealth);
    }
}

void PlayerHit(GameController& game) {
    InGameUI* interface = Interface(game);
    if (HUDUI* hud = interface ? interface->hud.Get() : nullptr) {
        hud->OnPlayerHit();
    }
}

void ShowDamageText(GameController& game, std::string text, Ref<SceneObject> target) {
    InGameUI* interface = Interface(game);
    if (WorldTextController* popups = interface ? interface->worldTextController.Get() : nullptr) {
        popups->ShowBasicText(std::move(text), glm::vec4(1, 1, 1, 1), std::move(target));
    }
}

} // namespace floorbound::PlayerInterface
