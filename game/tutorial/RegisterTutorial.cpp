/*
 * Makes the tutorial's components and their operations known by name, so content can create the
 * components and call the operations. Component types go into the given ContentTypes, while the
 * operations are registered through calls that don't take it. The last operation pairs a type test
 * with its action, and the action's static_cast relies on that test having passed.
 */
#include "game/tutorial/RegisterTutorial.h"

#include "engine/content/ComponentOperations.h"
#include "engine/content/ContentTypes.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/tutorial/FTUETutorial.h"
#include "game/tutorial/TutorialAnalytics.h"
#include "game/tutorial/TutorialCoach.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialFocusArea.h"
#include "game/tutorial/TutorialFocusCircle.h"
#include "game/tutorial/TutorialFocusRoundedRect.h"
#include "game/tutorial/TutorialHandMoving.h"
#include "game/tutorial/TutorialHandPress.h"
#include "game/tutorial/UI_Tutorial.h"

namespace floorbound {

void RegisterTutorialTypes(ContentTypes& types) {
    // The strings are the names content goes by, separate from the C++ class names: renaming a
    // class leaves content alone, but changing a string breaks whatever content uses it.
    types.RegisterComponent<TutorialController>("TutorialController");
    types.RegisterComponent<FTUETutorial>("FTUETutorial");
    types.RegisterComponent<TutorialAnalytics>("TutorialAnalytics");
    types.RegisterComponent<UI_Tutorial>("UI_Tutorial");
    types.RegisterComponent<TutorialCoach>("TutorialCoach");
    types.RegisterComponent<TutorialFocusCircle>("TutorialFocusCircle");
    types.RegisterComponent<TutorialFocusRoundedRect>("TutorialFocusRoundedRect");
    types.RegisterComponent<TutorialFocusArea>("TutorialFocusArea");
    types.RegisterComponent<TutorialHandMoving>("TutorialHandMoving");
    types.RegisterComponent<TutorialHandPress>("TutorialHandPress");

    // The focus operations go through wrappers, since HideImmediately itself takes a FocusEvents
    // argument.
    RegisterOperation<TutorialFocus>("Hide", &TutorialFocus::HideOperation);
    RegisterOperation<TutorialFocus>("HideImmediately", &TutorialFocus::HideImmediatelyOperation);
    // These are registered for TutorialHand as a whole, not for each kind of hand. "Hide" also
    // exists for TutorialFocus, so the name alone doesn't settle which function runs; the
    // component's type does.
    RegisterOperation<TutorialHand>("Show", &TutorialHand::Show);
    RegisterOperation<TutorialHand>("Hide", &TutorialHand::Hide);
    RegisterOperation<TutorialHand>("Clear", &TutorialHand::Clear);
    RegisterOperation<TutorialHand>("CancelSetVisible", &TutorialHand::CancelSetVisible);
    RegisterOperation<TutorialHand>("CancelSetHidden", &TutorialHand::CancelSetHidden);
    // An authored tween started from a listener list: the hands' looks while they show and hide.
    detail::AddOperation(
        "Restart",
        [](const Component& component) { return dynamic_cast<const TweenAnimation*>(&component) != nullptr; },
        [](Component& component) { static_cast<TweenAnimation&>(component).Restart(); });
}

} // namespace floorbound
