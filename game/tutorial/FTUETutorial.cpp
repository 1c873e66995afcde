/*
 * Plays the first-time tutorial as one step, tying the level controller's tutorial mode to the
 * interface, the player's health and the reports. CanStart refuses the step unless there are rooms
 * to play; ChangeToActive then enters tutorial mode and listens to the gameloop, whose level
 * events drive the two report methods. Those find their room through the level controller's
 * counter and LevelName, where an empty name means nothing is reported. ChangeToDone undoes what
 * ChangeToActive set up, and Save records the completion that later keeps CanStart false.
 */
#include "game/tutorial/FTUETutorial.h"

#include "engine/scene/Scene.h"
#include "game/combat/PlayerController.h"
#include "game/combat/PlayerInstance.h"
#include "game/levels/LevelController.h"
#include "game/run/GameloopController.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialInterface.h"
#include "game/tutorial/TutorialReports.h"

namespace floorbound {

void FTUETutorial::CheckStateOnLoad() {
    if (controller && controller->FTUETutorial() == TutorialState::Completed) {
        // Straight to done, without the hooks: a finished tutorial never starts again.
        currentState = State::Done;
    }
}

bool FTUETutorial::CanStart() {
    if (!controller || controller->FTUETutorial() == TutorialState::Completed) {
        return false;
    }
    // Asked for on the command line: ordinary floors, and the tutorial still due at the next launch.
    if (GetScene().Services().skipTutorial) {
        return false;
    }
    if (!levelController || levelController->forceTestLevel || !levelController->worldData) {
        return false;
    }
    const auto& rooms = levelController->worldData->tutorialLevelTemplates;
    if (rooms.empty()) {
        return false;
    }
    // One empty entry turns down the whole tutorial, so it can't begin and then meet a gap halfway
    // through the rooms.
    for (const TemplateRef& room : rooms) {
        if (!room) {
            return false;
        }
    }
    return true;
}

bool FTUETutorial::CanComplete() {
    return (levelController && levelController->CompletedTutorialLevels()) ||
           (controller && controller->FTUETutorial() == TutorialState::Completed);
}

void FTUETutorial::ChangeToActive() {
    // Drops listeners left from an earlier activation; otherwise each room would be reported
    // twice.
    Unsubscribe();
    if (GameloopController* gameloop = gameloopController.Get()) {
        // Remembers which gameloop was subscribed to, so the listeners are removed from that one
        // even if gameloopController is handed another later.
        listenedGameloop = gameloopController;
        levelStartListener = gameloop->OnLevelStart.AddListener(*this, [this] { SendTutorialStepStarted(); });
        levelExitListener = gameloop->OnLevelExit.AddListener(*this, [this] { SendTutorialStepEnded(); });
    }
    if (levelController) {
        levelController->SetTutorialMode();
    }
    if (tutorialInterface) {
        tutorialInterface->HideFloorProgress();
    }
}

void FTUETutorial::ChangeToDone() {
    Unsubscribe();
    if (levelController) {
        levelController->EndTutorialMode();
    }
    if (PlayerInstance* character = playerController ? playerController->Player() : nullptr) {
        character->ResetHealth();
    }
    if (tutorialInterface) {
        tutorialInterface->ShowFloorProgress();
    }
}

void FTUETutorial::Save() {
    if (controller) {
        controller->SetFTUETutorial(TutorialState::Completed);
    }
}

void FTUETutorial::SendTutorialStepStarted() {
    // The level after the last tutorial room is an ordinary one, not reported.
    if (const std::string name = LevelName(levelController ? levelController->tutorialLevel : 0);
        reports && !name.empty()) {
        reports->LogTutorialStarted(name);
    }
}

// With the counter at 2 after leaving room 1, 2 - 1 names room 1, the same name its start was
// reported under.
void FTUETutorial::SendTutorialStepEnded() {
    // The counter has moved past the room that was left already.
    if (const std::string name = LevelName(levelController ? levelController->tutorialLevel - 1 : 0);
        reports && !name.empty()) {
        reports->LogTutorialCompleted(name);
    }
}

std::string FTUETutorial::LevelName(int number) const {
    if (!levelController || !levelController->worldData || number < 1) {
        return {};
    }
    const auto& rooms = levelController->worldData->tutorialLevelTemplates;
    // The check above keeps the subtraction from wrapping round. With three rooms, number 3 gives
    // index 2, while number 4 gives index 3 and so an empty name.
    const auto index = static_cast<std::size_t>(number - 1);
    return index < rooms.size() && rooms[index] ? rooms[index]->name : std::string();
}

void FTUETutorial::Unsubscribe() {
    if (GameloopController* gameloop = listenedGameloop.Get()) {
        gameloop->OnLevelStart.RemoveListener(levelStartListener);
        gameloop->OnLevelExit.RemoveListener(levelExitListener);
    }
    listenedGameloop.Reset();
    levelStartListener = 0;
    levelExitListener = 0;
}

} // namespace floorbound
