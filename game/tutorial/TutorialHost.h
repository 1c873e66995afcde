#pragma once

namespace floorbound {

// What a tutorial step needs of the game that owns it: entering and leaving the game's tutorial mode,
// in which play time stands still and the periodic save waits.
class TutorialHost {
public:
    virtual void StartTutorial() = 0;
    virtual void EndTutorial() = 0;

protected:
    ~TutorialHost() = default;
};

} // namespace floorbound
