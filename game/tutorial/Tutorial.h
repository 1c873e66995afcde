#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/behaviours/GameBehaviour.h"

#include <array>
#include <string>

namespace floorbound {

class TutorialController;
class UI_Tutorial;

// One step of the tutorial. The controller runs at most one step at a time; each step says by itself
// when it may start and when it is complete, and saves its own completion.
class Tutorial : public GameBehaviour {
public:
    enum class State { NotActive = 0, Active = 1, Done = 2, Paused = 3, Restart = 4 };

    // Run-time state.
    State currentState = State::NotActive;
    Ref<TutorialController> controller;
    // The tutorial overlay of the interface; taken at initialisation.
    Ref<UI_Tutorial> tutorialUI;

    State CurrentState() const { return currentState; }
    bool Started() const { return currentState != State::NotActive; }
    bool HasCompleted() const { return currentState == State::Done; }

    // Takes the overlay from the controller.
    void OnInitialize() override;
    virtual void CheckStateOnLoad() = 0;
    virtual bool CanStart() = 0;
    virtual bool CanUnpause() { return false; }
    virtual bool CanComplete() = 0;
    virtual void ChangeToNotActive() {}
    virtual void ChangeToActive() = 0;
    virtual void ChangeToDone() = 0;
    virtual void ChangeToPaused() {}
    virtual void ChangeToRestarting() {}
    virtual void Save() = 0;
    // Whether the game stays in tutorial mode while this step runs.
    virtual bool PauseGame() const { return true; }
    virtual std::string AnalyticsName() const = 0;
    // Initialises the step under `parent`, which owns it, then reads its saved state.
    virtual void Initialize(TutorialController& parent);

    // Records the new state first, begins the step with the controller when it becomes active, then
    // runs the new state's hook. Nothing happens when the state does not change.
    void ChangeState(State state);
    void Activate() { ChangeState(State::Active); }
    // Done (with its hook, unless done already), then saved.
    void Complete();
    void Restart() {}
};

constexpr auto EnumEntries(Tutorial::State) {
    using State = Tutorial::State;
    return std::array{EnumEntry<State>{State::NotActive, "NotActive"},
                      EnumEntry<State>{State::Active, "Active"}, EnumEntry<State>{State::Done, "Done"},
                      EnumEntry<State>{State::Paused, "Paused"}, EnumEntry<State>{State::Restart, "Restart"}};
}

} // namespace floorbound
