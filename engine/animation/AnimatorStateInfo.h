#pragma once

#include <string_view>

namespace floorbound {

// What a layer's current state is and how far it has played, as Animator::GetCurrentStateInfo tells it.
struct AnimatorStateInfo {
    // Lives as long as the controller (the content library).
    std::string_view name;
    // Passes played since the state began: 0.5 half-way through the first, 1 at its end; a looping
    // state goes on counting (2.25 in its third pass), a state that does not loop too, though its pose
    // holds at the end.
    float normalizedTime = 0;
    // Seconds of one pass at speed 1, and the state's speed now (its speed parameter included).
    float length = 0;
    float speed = 0;
    bool loop = false;

    bool IsName(std::string_view stateName) const { return name == stateName; }
};

} // namespace floorbound
