#include "engine/input/GameControllerStick.h"

#include "engine/input/StickDeadZone.h"

// The SDL2/ prefix finds the header without the library's include folder, so this library builds
// whether or not it links SDL itself; the window that calls it does.
#include <SDL2/SDL.h>

namespace floorbound {

namespace {

float AxisValue(SDL_GameController* controller, SDL_GameControllerAxis axis) {
    return static_cast<float>(SDL_GameControllerGetAxis(controller, axis)) / 32767.0f;
}

} // namespace

GameControllerStick::GameControllerStick(float deadZone) : deadZone(deadZone) {
    started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

GameControllerStick::~GameControllerStick() {
    if (controller) {
        SDL_GameControllerClose(controller);
    }
    if (started) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

void GameControllerStick::FindController() {
    if (controller && !SDL_GameControllerGetAttached(controller)) {
        SDL_GameControllerClose(controller);
        controller = nullptr;
    }
    for (int index = 0; !controller && index < SDL_NumJoysticks(); ++index) {
        if (SDL_IsGameController(index)) {
            controller = SDL_GameControllerOpen(index);
        }
    }
}

void GameControllerStick::Apply(Input& input) {
    if (!started) {
        return;
    }
    FindController();
    if (!controller) {
        // A controller pulled out mid-push must not leave its last direction steering.
        if (steering) {
            input.SetStick({0, 0});
            steering = false;
        }
        ReleaseButtons(input);
        return;
    }
    // SDL's y axis points down; the game's stick points up.
    const glm::vec2 raw(AxisValue(controller, SDL_CONTROLLER_AXIS_LEFTX),
                        -AxisValue(controller, SDL_CONTROLLER_AXIS_LEFTY));
    input.SetStick(ApplyStickDeadZone(raw, deadZone));
    steering = true;
    ApplyButtons(input);
}

void GameControllerStick::ApplyButtons(Input& input) {
    const auto pass = [&input](bool down, bool& held, const char* key) {
        if (down && !held) {
            input.PressKey(key);
        } else if (!down && held) {
            input.ReleaseKey(key);
        }
        held = down;
    };
    pass(SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_START) != 0, startHeld, startKey);
    pass(SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_BACK) != 0, backHeld, backKey);
}

void GameControllerStick::ReleaseButtons(Input& input) {
    if (startHeld) {
        input.ReleaseKey(startKey);
        startHeld = false;
    }
    if (backHeld) {
        input.ReleaseKey(backKey);
        backHeld = false;
    }
}

} // namespace floorbound
