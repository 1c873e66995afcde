#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/tutorial/Tutorial.h"

namespace floorbound {

class GameloopController;
class LevelController;
class PlayerController;
class TutorialInterface;
class TutorialReports;

// The first-time tutorial: the level controller plays the tutorial rooms in order, the floor strip is
// hidden while they last and each room is reported started and completed; once the last one has been
// left, ordinary floors follow at full health and the completion is saved.
class FTUETutorial : public Tutorial {
public:
    // Handed by the game before the controller initialises this step.
    Ref<LevelController> levelController;
    Ref<GameloopController> gameloopController;
    Ref<PlayerController> playerController;
    Ref<TutorialInterface> tutorialInterface;
    Ref<TutorialReports> reports;

    void CheckStateOnLoad() override;
    bool CanStart() override;
    bool CanComplete() override;
    void ChangeToActive() override;
    void ChangeToDone() override;
    void Save() override;
    std::string AnalyticsName() const override { return "Tutorial"; }

    void SendTutorialStepStarted();
    void SendTutorialStepEnded();

private:
    // The template name of the tutorial room numbered `number` (from 1); empty when there is none.
    std::string LevelName(int number) const;
    void Unsubscribe();

    Ref<GameloopController> listenedGameloop;
    ListenerId levelStartListener = 0;
    ListenerId levelExitListener = 0;
};

} // namespace floorbound
