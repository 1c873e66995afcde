/*
 * Resets the tutorial overlay's parts and reports them in the scene's state dump. Awake registers
 * a listener that looks up the controller, coach, masks and hands anew at each dump, so references
 * assigned after Awake are reported too. OnInitialize puts the masks away, then initialises the
 * hands and the coach.
 */
#include "game/tutorial/UI_Tutorial.h"

#include "engine/scene/Scene.h"
#include "game/levels/LevelController.h"
#include "game/tutorial/Tutorial.h"
#include "game/tutorial/TutorialCoach.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialFocusCircle.h"
#include "game/tutorial/TutorialFocusRoundedRect.h"
#include "game/tutorial/TutorialHandMoving.h"
#include "game/tutorial/TutorialHandPress.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace floorbound {

namespace {

// A missing mask is dumped as null, unlike a missing hand, which gives an empty string.
nlohmann::json FocusDump(const TutorialFocus* focus) {
    if (!focus) {
        return nullptr;
    }
    // Rounded to thousandths to keep the dump readable: about 0.0667 becomes about 0.067.
    return {{"state", std::string(EnumName(focus->CurrentState()))},
            {"opacity", std::round(focus->Opacity() * 1000) / 1000}};
}

std::string HandState(const TutorialHand* hand) {
    return hand ? std::string(EnumName(hand->CurrentState())) : std::string();
}

} // namespace

void UI_Tutorial::Awake() {
    GetScene().onStateDump.AddListener(*this, [this](nlohmann::json& dump) {
        const TutorialController* controller = tutorialController.Get();
        // These values stand when there is no controller or level controller. The step and
        // tutorialMode keys have no default, so a reader of the dump must expect them to be
        // absent.
        nlohmann::json tutorial = {{"state", "NotStarted"}, {"active", false}, {"tutorialLevel", 0}};
        if (controller) {
            tutorial["state"] = std::string(EnumName(controller->FTUETutorial()));
            tutorial["active"] = controller->IsActive();
            if (const Tutorial* current = controller->current.Get()) {
                tutorial["step"] = current->AnalyticsName();
            }
        }
        if (const TutorialCoach* teacher = coach.Get()) {
            if (const LevelController* levels = teacher->levelController.Get()) {
                tutorial["tutorialLevel"] = levels->tutorialLevel;
                tutorial["tutorialMode"] = levels->IsTutorialMode();
            }
        }
        dump["tutorial"] = tutorial;
        dump["focus"] = {{"circle", FocusDump(focusCircle.Get())}, {"rect", FocusDump(focusRect.Get())}};
        dump["hand"] = {{"state", HandState(moveHand.Get())}, {"tap", HandState(tapHand.Get())}};
    });
}

void UI_Tutorial::OnInitialize() {
    for (TutorialFocus* focus :
         {static_cast<TutorialFocus*>(focusCircle.Get()), static_cast<TutorialFocus*>(focusRect.Get())}) {
        // DontFire keeps the onHidden listeners and authored calls from running during setup, when
        // nothing was on show.
        if (focus) {
            focus->HideImmediately(FocusEvents::DontFire);
        }
    }
    for (TutorialHand* hand :
         {static_cast<TutorialHand*>(moveHand.Get()), static_cast<TutorialHand*>(tapHand.Get())}) {
        if (hand) {
            hand->Initialize(static_cast<GameBehaviour&>(*this));
        }
    }
    // Comes last, after the masks and hands it teaches with have been set up.
    if (coach) {
        coach->Initialize(static_cast<GameBehaviour&>(*this));
    }
}

} // namespace floorbound
