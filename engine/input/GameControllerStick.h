#pragma once

#include "engine/input/Input.h"

struct _SDL_GameController;

namespace floorbound {

// The left stick of the first SDL game controller attached, added to the direction the keyboard set
// for the frame. Opens the game controller subsystem while it lives; controllers plugged in or out
// are picked up as they come and go. Needs the platform's event pump (the window's) to run each frame.
class GameControllerStick {
public:
    static constexpr float defaultDeadZone = 0.2f;

    explicit GameControllerStick(float deadZone = defaultDeadZone);
    ~GameControllerStick();
    GameControllerStick(const GameControllerStick&) = delete;
    GameControllerStick& operator=(const GameControllerStick&) = delete;

    // Call once a frame after the events were read and the keyboard's stick was set: combines that
    // stick with the controller's (dead zone applied) and sets the result on `input`.
    void Apply(Input& input);
    bool HasController() const { return controller != nullptr; }

private:
    void FindController();

    float deadZone;
    bool started = false;
    _SDL_GameController* controller = nullptr;
};

} // namespace floorbound
