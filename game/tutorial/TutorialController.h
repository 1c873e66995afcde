#pragma once

#include "engine/core/Ref.h"
#include "game/behaviours/PersistedGameBehaviour.h"
#include "game/tutorial/TutorialControllerState.h"
#include "game/tutorial/TutorialHost.h"

#include <string>
#include <vector>

namespace floorbound {

class Tutorial;
class UI_Tutorial;

// Owns the tutorial steps (in priority order) and runs at most one at a time: each frame it lets the
// running step update and ends it once complete, or, with none running, begins the first step that may
// start. Its record keeps the first-time tutorial's progress.
class TutorialController : public PersistedGameBehaviour<TutorialControllerState> {
public:
    // Authored.
    std::vector<Ref<Tutorial>> tutorials;

    template <class Visitor> void Fields(Visitor& visit) { visit("tutorials", tutorials); }

    // Handed by the game before it initialises this one.
    Ref<TutorialHost> host;
    Ref<UI_Tutorial> tutorialUI;

    // Run-time state.
    Ref<Tutorial> current;
    bool isForceHidingUI = false;

    std::string PersistedFieldName() const override { return "TutorialController"; }
    void TestSaveLoad() override {}
    // A missing record gives a fresh one that is not marked for saving: a save without the tutorial's
    // record is left as it is until the tutorial ends.
    bool LoadData() override;
    // Loads the record, then initialises every step in order.
    void OnInitialize() override;
    void HandleUpdate() override;

    // Makes `step` the running one; ignored while another runs.
    void Begin(Tutorial* step);
    // Finishes the running step, saves it and leaves tutorial mode; ignored with none running.
    void End();

    TutorialState FTUETutorial() const { return state.ftueTutorial; }
    void SetFTUETutorial(TutorialState value);
    TutorialState TutorialStages() const { return FTUETutorial(); }
    void SetTutorialStages(TutorialState value) { SetFTUETutorial(value); }
    bool IsActive() const { return static_cast<bool>(current); }
    void ForceHideUI(bool active) { isForceHidingUI = active; }
    bool IsForceHidingUI() const { return isForceHidingUI; }
};

} // namespace floorbound
