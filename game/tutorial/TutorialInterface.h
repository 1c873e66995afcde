#pragma once

namespace floorbound {

// What the first-time tutorial changes on the run's interface: the floor progress strip is hidden
// while the tutorial rooms last and built anew for the ordinary floors afterwards.
class TutorialInterface {
public:
    virtual void HideFloorProgress() = 0;
    // Shows the strip and builds it anew.
    virtual void ShowFloorProgress() = 0;

protected:
    ~TutorialInterface() = default;
};

} // namespace floorbound
