/*
 * Turns a key press into one step back through the pause interface. Several listed keys going down
 * in the same frame still count as one press.
 */
#include "game/ui/BackKey.h"

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "game/ui/InGameUI.h"

#include <algorithm>

namespace floorbound {

void BackKey::Update() {
    const Input* input = GetScene().Services().input;
    if (input && std::any_of(keys.begin(), keys.end(),
                             [input](const std::string& key) { return input->KeyDown(key); })) {
        BackPressed();
    }
}

void BackKey::BackPressed() {
    InGameUI* inGame = inGameUI.Get();
    if (!inGame) {
        return;
    }
    // An open pause menu uses up the press, so it never also reaches PausePressed.
    if (PauseMenuUIController* pauseMenu = inGame->pauseMenu.Get(); pauseMenu && pauseMenu->IsOpen()) {
        if (pauseMenu->IsQuitConfirmationOpen()) {
            pauseMenu->QuitConfirmCanceled();
        } else {
            pauseMenu->Close();
        }
        return;
    }
    if (inGame->hud) {
        inGame->hud->PausePressed();
    }
}

} // namespace floorbound
