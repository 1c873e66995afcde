#pragma once

#include "engine/input/Input.h"

struct _SDL_GameController;

namespace floorbound {

// The left stick of the first SDL game controller attached, as the input's stick (the input adds the
// direction keys to it). Opens the game controller subsystem while it lives; controllers plugged in
// or out are picked up as they come and go. Needs the platform's event pump (the window's) to run
// each frame.
class GameControllerStick {
public:
    static constexpr float defaultDeadZone = 0.2f;

    explicit GameControllerStick(float deadZone = defaultDeadZone);
    ~GameControllerStick();
    GameControllerStick(const GameControllerStick&) = delete;
    GameControllerStick& operator=(const GameControllerStick&) = delete;

    // Call once a frame after the events were read: while a controller is attached, its stick (dead
    // zone applied) becomes the input's stick; when it goes, the stick is let go once.
    void Apply(Input& input);
    bool HasController() const { return controller != nullptr; }

private:
    void FindController();

    float deadZone;
    bool started = false;
    // Whether the controller set the input's stick, so that its going lets the stick go.
    bool steering = false;
    _SDL_GameController* controller = nullptr;
};

} // namespace floorbound
