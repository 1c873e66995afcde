#pragma once

namespace floorbound {

class Input;

// Something that plays in place of a person: the application lets it feed the input before each
// frame, after the window's events and the input script, so what it does reaches the game exactly as
// a player's hands would.
class InputDriver {
public:
    virtual ~InputDriver() = default;
    // Called once before every frame; `input` is the frame's input so far.
    virtual void DriveInput(Input& input) = 0;
};

} // namespace floorbound
