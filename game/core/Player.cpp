/*
 * Turns each update's input into at most one action, game over or a tap, and either one also ends
 * the tutorial.
 */
#include "game/core/Player.h"

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "game/core/GameController.h"

namespace floorbound {

void Player::HandleUpdate() {
    const Input* input = GetScene().Services().input;
    if (!input || !gameController) {
        return;
    }
    bool handled = false;
    if (input->SecondaryUp()) {
        gameController->GameOver();
        handled = true;
    } else if (input->AnyKeyHeld() || input->PointerHeld() || input->SecondaryHeld()) {
        gameController->HandleTap(input->PointerPosition());
        // Counts per update, not per press: held for three updates, 5 becomes 8.
        ++state.exampleData;
        SetDirty();
        handled = true;
    }
    if (handled) {
        gameController->EndTutorial();
    }
}

} // namespace floorbound
