#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Routine.h"
#include "game/behaviours/UIGameBehaviour.h"
#include "game/ui/InterfaceLinks.h"

#include <string>

namespace floorbound {

class SceneObject;

// The pause menu of a run: resume, or quit after a confirmation. Quitting drops the run's coins.
class PauseMenuUIController : public UIGameBehaviour {
public:
    // Names the operations below for the buttons' authored onClick lists.
    static void RegisterOperations();

    // Authored.
    Ref<SceneObject> menuScreen;
    Ref<SceneObject> quitConfirmation;
    std::string openAnimation = "PauseMenu_Show";
    std::string hideAnimation = "PauseMenu_Hide";
    std::string showQuitAnimation = "QuitConfirmation_Show";
    std::string hideQuitAnimation = "QuitConfirmation_Hide";
    // Seconds of real time the menu's and the confirmation's hide tweens are given.
    float hideDuration = 0.25f;
    float hideQuitDuration = 0.25f;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("menuScreen", menuScreen);
        visit("quitConfirmation", quitConfirmation);
        visit("openAnimation", openAnimation);
        visit("hideAnimation", hideAnimation);
        visit("showQuitAnimation", showQuitAnimation);
        visit("hideQuitAnimation", hideQuitAnimation);
        visit("hideDuration", hideDuration);
        visit("hideQuitDuration", hideQuitDuration);
    }

    // Handed by the component that initialises this one.
    InterfaceLinks links;

    void SelfAssign(UIController&) override {}
    // Hides the menu and its confirmation; safe to run again on a restart. The buttons call the
    // operations below through their authored onClick lists.
    void OnInitialize() override;
    // Shows the menu and freezes game time.
    void Open();
    // Resume: hides the menu, then game time runs again.
    void Close();
    void QuitPressed();
    void QuitConfirmCanceled();
    // Cancels the run (its coins are lost) and fades back to the main menu.
    void QuitConfirmPressed();

    // From Open until the menu is hidden again.
    bool IsOpen() const { return isOpen; }
    // From Quit until the confirmation is cancelled or the menu opens again.
    bool IsQuitConfirmationOpen() const { return quitConfirmationOpen; }

private:
    Routine HideMenu();
    Routine HideQuitConfirmation();

    bool isOpen = false;
    bool quitting = false;
    bool quitConfirmationOpen = false;
    RoutineHandle hideRoutine;
    RoutineHandle hideQuitRoutine;
};

} // namespace floorbound
