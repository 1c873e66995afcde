#pragma once

namespace floorbound {

// The levels of a run, as the run loop asks about them.
class RunLevels {
public:
    virtual ~RunLevels() = default;
    // True while the settings of a level are held (a level is loaded).
    virtual bool IsLevelLoaded() const = 0;
};

} // namespace floorbound
