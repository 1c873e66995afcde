/*
 * Decides every frame which lesson to show, from the tutorial step, the level controller and the
 * character's position. Update first checks that a tutorial room is being played and otherwise
 * puts everything away through Stop; a changed room number goes through StartRoom, which resets
 * the lesson state. After that, `moved` is the gate: the hand and its caption last until it is
 * set, and only then may the focus circle point at an arrow or the gateway. Captions all pass
 * through SetCaption, where an empty text also hides the panel.
 */
#include "game/tutorial/TutorialCoach.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/combat/PlayerController.h"
#include "game/combat/PlayerInstance.h"
#include "game/levels/Gateway.h"
#include "game/levels/LevelController.h"
#include "game/levels/LevelEnd.h"
#include "game/tutorial/Tutorial.h"
#include "game/tutorial/TutorialFocusCircle.h"
#include "game/tutorial/TutorialHandMoving.h"
#include "game/tutorial/UI_Tutorial.h"
#include "game/upgrades/UpgradeArrow.h"

namespace floorbound {

void TutorialCoach::OnInitialize() {
    Stop();
}

void TutorialCoach::Update() {
    const LevelController* levels = levelController.Get();
    const bool teaching = step && step->CurrentState() == Tutorial::State::Active && levels &&
                          levels->IsTutorialMode() && levels->GetCurrentLevelSettings() &&
                          !levels->CompletedTutorialLevels();
    if (!teaching) {
        Stop();
        return;
    }
    // Stop sets `room` back to 0, so coming back to the same room number starts its lesson afresh.
    if (levels->tutorialLevel != room) {
        StartRoom(levels->tutorialLevel);
    }
    glm::vec3 position(0);
    if (!moved && CharacterPosition(position)) {
        // The first frame with a character only records where it stands. Distance is then measured
        // straight from that point, not along the path: with moveDistance 1, going from (0, 0, 0)
        // to (0.6, 0, 0.8) is enough, but walking a small circle is not.
        if (!hasRoomStartPosition) {
            roomStartPosition = position;
            hasRoomStartPosition = true;
        } else if (glm::distance(position, roomStartPosition) >= moveDistance) {
            moved = true;
            if (overlay && overlay->moveHand) {
                overlay->moveHand->Hide();
            }
            SetCaption("");
        }
    }
    TutorialFocusCircle* focus = overlay ? overlay->focusCircle.Get() : nullptr;
    glm::vec2 gateway(0);
    // An upgrade arrow holds the gateway shut until it is taken, so it is shown first.
    const bool arrow = ArrowOnScreen(gateway);
    // The gateway is shown once the drag is learnt, so the two lessons never overlap.
    if (moved && focus && (arrow || GatewayOnScreen(gateway))) {
        // Show and the caption run once, when a target first appears; later frames only move the
        // circle, so it follows the target as the view moves.
        if (!gatewayShown) {
            gatewayShown = true;
            focus->Show(gateway);
            SetCaption(arrow ? arrowCaption : gatewayCaption);
        } else {
            focus->SetPosition(gateway);
        }
    } else if (gatewayShown && focus) {
        gatewayShown = false;
        focus->Hide();
        SetCaption("");
    }
}

void TutorialCoach::StartRoom(int number) {
    room = number;
    hasRoomStartPosition = false;
    gatewayShown = false;
    // Hidden at once and without firing its events, so the last room's circle neither lingers in
    // the new room nor sets off its hide listeners.
    if (overlay && overlay->focusCircle && overlay->focusCircle->IsVisible()) {
        overlay->focusCircle->HideImmediately(FocusEvents::DontFire);
    }
    // The drag is taught in the first room only.
    moved = number != 1;
    TutorialHandMoving* hand = overlay ? overlay->moveHand.Get() : nullptr;
    // With a hand, the move caption takes the place of the first entry in roomCaptions. Without
    // one, that entry is shown instead, and the gateway lesson still waits for the character to
    // move.
    if (!moved && hand) {
        hand->Show();
        SetCaption(moveCaption);
        return;
    }
    // Room 2 reads entry 1; a list shorter than the number of rooms gives an empty caption, which
    // hides the panel.
    const auto index = static_cast<std::size_t>(number - 1);
    SetCaption(index < roomCaptions.size() ? roomCaptions[index] : std::string());
}

void TutorialCoach::Stop() {
    // Update calls this on every frame outside the lessons, so an idle coach returns here instead
    // of hiding the pieces again and again.
    if (room == 0 && !gatewayShown) {
        return;
    }
    room = 0;
    moved = false;
    gatewayShown = false;
    hasRoomStartPosition = false;
    if (overlay) {
        if (TutorialFocusCircle* focus = overlay->focusCircle.Get(); focus && focus->IsVisible()) {
            focus->Hide();
        }
        if (TutorialHandMoving* hand = overlay->moveHand.Get()) {
            hand->Hide();
        }
    }
    SetCaption("");
}

void TutorialCoach::SetCaption(const std::string& text) {
    if (!caption) {
        return;
    }
    caption->text = text;
    SceneObject& panel = captionPanel ? *captionPanel : caption->Object();
    panel.SetActive(!text.empty());
}

bool TutorialCoach::CharacterPosition(glm::vec3& position) const {
    const PlayerInstance* character = playerController ? playerController->Player() : nullptr;
    if (!character) {
        return false;
    }
    position = character->Position();
    return true;
}

bool TutorialCoach::ArrowOnScreen(glm::vec2& screenPoint) const {
    const UpgradeArrow* arrow = levelController ? levelController->upgradeArrow.Get() : nullptr;
    if (!camera || !arrow || !arrow->waiting) {
        return false;
    }
    screenPoint = glm::vec2(camera->WorldToScreenPoint(arrow->restingPoint));
    return true;
}

bool TutorialCoach::GatewayOnScreen(glm::vec2& screenPoint) const {
    const LevelSettings* settings = levelController ? levelController->GetCurrentLevelSettings() : nullptr;
    const Gateway* gateway = settings ? settings->gateway.Get() : nullptr;
    const LevelEnd* exit = gateway ? gateway->levelEnd.Get() : nullptr;
    // An exit that is inactive or already done counts as no gateway, which makes Update hide the
    // circle. The exit decides this, but the point returned is the gateway's own position.
    if (!camera || !exit || !exit->Object().ActiveInHierarchy() || exit->done) {
        return false;
    }
    screenPoint = glm::vec2(camera->WorldToScreenPoint(gateway->Object().GetTransform().Position()));
    return true;
}

} // namespace floorbound
