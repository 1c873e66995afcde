#pragma once

namespace floorbound {

// Where the best floor reached is kept; the level raises it when the character leaves a level for a
// floor above it.
class HighestFloorRecord {
public:
    virtual ~HighestFloorRecord() = default;

    // The best floor reached so far; 0 before any.
    virtual int HighestFloor() = 0;
    // Stores `value` as the best floor reached.
    virtual void SetHighestFloor(int value) = 0;
};

} // namespace floorbound
