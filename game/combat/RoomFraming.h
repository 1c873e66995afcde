#pragma once

#include "engine/core/Event.h"

namespace floorbound {

// The levels as the camera sees them: where the side walls of each new room stand.
class RoomFraming {
public:
    virtual ~RoomFraming() = default;

    // Raised when a room was built, with the world x of its side walls' outer faces (left, right);
    // lives as long as the levels.
    virtual Event<float, float>& RoomBuilt() = 0;
};

} // namespace floorbound
