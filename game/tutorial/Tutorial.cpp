/*
 * Drives a step through its states: ChangeState records the state, tells the controller about an
 * activation and runs the matching hook, while Complete goes straight to Done and saves.
 */
#include "game/tutorial/Tutorial.h"

#include "game/tutorial/TutorialController.h"

namespace floorbound {

void Tutorial::OnInitialize() {
    tutorialUI = controller ? controller->tutorialUI : Ref<UI_Tutorial>();
}

void Tutorial::Initialize(TutorialController& parent) {
    // Must come before the base initialisation, because OnInitialize takes the overlay from the
    // controller.
    controller = Ref<TutorialController>(parent);
    GameBehaviour::Initialize(static_cast<GameBehaviour&>(parent));
    CheckStateOnLoad();
}

void Tutorial::ChangeState(State state) {
    if (state == currentState) {
        return;
    }
    // Begin calls ChangeState(Active) again; with the state already recorded, that inner call
    // returns and the hook runs once.
    currentState = state;
    if (state == State::Active && controller) {
        controller->Begin(this);
    }
    switch (state) {
    case State::NotActive:
        ChangeToNotActive();
        break;
    case State::Active:
        ChangeToActive();
        break;
    case State::Done:
        ChangeToDone();
        break;
    case State::Paused:
        ChangeToPaused();
        break;
    case State::Restart:
        ChangeToRestarting();
        break;
    }
}

void Tutorial::Complete() {
    if (currentState != State::Done) {
        currentState = State::Done;
        ChangeToDone();
    }
    Save();
}

} // namespace floorbound
