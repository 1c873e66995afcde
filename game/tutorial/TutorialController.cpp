/*
 * Loads the saved progress, prepares the overlay and the steps, then picks and ends steps frame by
 * frame. `current` ties it together: Begin sets it and refuses while it is set, HandleUpdate looks
 * for a new step only while it is empty, and End clears it. Steps write their progress back
 * through SetFTUETutorial, which marks the record for saving.
 */
#include "game/tutorial/TutorialController.h"

#include "game/tutorial/Tutorial.h"
#include "game/tutorial/UI_Tutorial.h"

namespace floorbound {

bool TutorialController::LoadData() {
    const bool found = PersistedGameBehaviour<TutorialControllerState>::LoadData();
    if (!found) {
        // Fresh, but not marked: nothing is written for a player who has not finished the tutorial.
        stateDirty = false;
    }
    return found;
}

void TutorialController::OnInitialize() {
    // A restart begins again from the saved progress.
    current.Reset();
    // Must come before the steps are initialised, since their CheckStateOnLoad may read the loaded
    // progress.
    LoadData();
    if (UI_Tutorial* overlay = tutorialUI.Get()) {
        overlay->tutorialController = Ref<TutorialController>(*this);
        overlay->Initialize(static_cast<GameBehaviour&>(*this));
    }
    for (const Ref<Tutorial>& step : tutorials) {
        if (step) {
            step->Initialize(*this);
        }
    }
}

void TutorialController::HandleUpdate() {
    if (Tutorial* running = current.Get()) {
        // The step updates before it is asked whether it is complete, so it can end in the same
        // frame. The next step starts in a later frame at the earliest.
        running->HandleUpdate();
        if (running->CurrentState() == Tutorial::State::Active && running->CanComplete()) {
            End();
        }
        return;
    }
    for (const Ref<Tutorial>& entry : tutorials) {
        Tutorial* step = entry.Get();
        if (!step) {
            continue;
        }
        if (step->CurrentState() == Tutorial::State::NotActive && step->CanStart()) {
            Begin(step);
            return;
        }
        if (step->CurrentState() == Tutorial::State::Paused && step->CanUnpause()) {
            // Set directly and not through Begin, so the step isn't current yet; if its restart
            // hook makes one current, the search stops.
            step->currentState = Tutorial::State::Restart;
            step->ChangeToRestarting();
            if (current) {
                return;
            }
        }
    }
}

void TutorialController::Begin(Tutorial* step) {
    if (current || !step) {
        return;
    }
    current = Ref<Tutorial>(*step);
    // Its own Begin returns at once: a step is current now.
    step->ChangeState(Tutorial::State::Active);
    if (step->PauseGame() && host) {
        host->StartTutorial();
    }
}

void TutorialController::End() {
    Tutorial* step = current.Get();
    if (!step) {
        return;
    }
    // A step already Done doesn't run its hook a second time, but it is saved either way.
    if (step->CurrentState() != Tutorial::State::Done) {
        step->currentState = Tutorial::State::Done;
        step->ChangeToDone();
    }
    step->Save();
    if (step->PauseGame() && host) {
        host->EndTutorial();
    }
    SetDirty();
    // Cleared last, so IsActive stays true and Begin is refused while the hook, the save and the
    // host finish.
    current.Reset();
}

void TutorialController::SetFTUETutorial(TutorialState value) {
    state.ftueTutorial = value;
    SetDirty();
}

} // namespace floorbound
