#pragma once

#include "engine/input/Input.h"

struct _SDL_GameController;

namespace floorbound {

// The left stick of the first SDL game controller attached, as the input's stick (the input adds the
// direction keys to it), and its Start and Back buttons as the keys "Gamepad Start" and "Gamepad Back". Opens
// the game controller subsystem while it lives; controllers plugged in or out are picked up as they come and
// go. Needs the platform's event pump (the window's) to run each frame.
class GameControllerStick {
public:
    static constexpr float defaultDeadZone = 0.2f;

    explicit GameControllerStick(float deadZone = defaultDeadZone);
    ~GameControllerStick();
    GameControllerStick(const GameControllerStick&) = delete;
    GameControllerStick& operator=(const GameControllerStick&) = delete;

    static constexpr const char* startKey = "Gamepad Start";
    static constexpr const char* backKey = "Gamepad Back";

    // Call once a frame after the events were read: while a controller is attached, its stick (dead
    // zone applied) becomes the input's stick and its buttons press and release their keys; when it
    // goes, the stick and the buttons are let go once.
    void Apply(Input& input);
    bool HasController() const { return controller != nullptr; }

private:
    void FindController();
    void ApplyButtons(Input& input);
    void ReleaseButtons(Input& input);

    float deadZone;
    bool started = false;
    // Whether the controller set the input's stick, so that its going lets the stick go.
    bool steering = false;
    // Whether Start and Back were down at the last frame, so that each press and release is passed once.
    bool startHeld = false;
    bool backHeld = false;
    _SDL_GameController* controller = nullptr;
};

} // namespace floorbound
