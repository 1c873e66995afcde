#pragma once

#include "engine/core/Ref.h"
#include "game/behaviours/UIGameBehaviour.h"

namespace floorbound {

class TutorialCoach;
class TutorialController;
class TutorialFocusCircle;
class TutorialFocusRoundedRect;
class TutorialHandMoving;
class TutorialHandPress;

// The tutorial overlay: the two focus masks, the hands and the coach that uses them to teach. It is
// initialised by the tutorial controller, which it reports in the state dump.
class UI_Tutorial : public UIGameBehaviour {
public:
    // Authored; any may be missing.
    Ref<TutorialFocusCircle> focusCircle;
    Ref<TutorialFocusRoundedRect> focusRect;
    Ref<TutorialHandMoving> moveHand;
    Ref<TutorialHandPress> tapHand;
    Ref<TutorialCoach> coach;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("focusCircle", focusCircle);
        visit("focusRect", focusRect);
        visit("moveHand", moveHand);
        visit("tapHand", tapHand);
        visit("coach", coach);
    }

    // Set by the controller that initialises this overlay.
    Ref<TutorialController> tutorialController;

    void SelfAssign(UIController&) override {}
    void Awake() override;
    // The hands start hidden and the masks hidden at once; the coach starts over.
    void OnInitialize() override;
};

} // namespace floorbound
