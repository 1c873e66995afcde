/*
 * Moves the picture of a hand along the line between two points while the hand is Visible. Show
 * stores the points and puts the picture and ring at the start; LateUpdate then advances
 * progressCurrent, a length in canvas units, and divides it by the distance to get the eased
 * fraction. Both points are read afresh each frame, so they may move during the animation.
 */
#include "game/tutorial/TutorialHandMoving.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/RectTransform.h"

namespace floorbound {

void TutorialHandMoving::Show() {
    if (startingPoint && destinationPoint) {
        Show(*startingPoint, *destinationPoint);
    } else {
        TutorialHand::Show();
    }
}

void TutorialHandMoving::Show(RectTransform& from, RectTransform& to) {
    if (currentState == TutorialHandState::BecomingVisible || currentState == TutorialHandState::Visible) {
        return;
    }
    Raise(onClear, onClearCalls);
    // Named with its class to bypass the override above, which would call back here with the state
    // still unchanged and never end.
    TutorialHand::Show();
    Object().SetActive(true);
    progressCurrent = 0;
    // The hand's own element stays where it is authored (it holds the two points): the picture and
    // the ring are what move.
    startingPoint = Ref<RectTransform>(from);
    destinationPoint = Ref<RectTransform>(to);
    distance = glm::distance(PointOf(from), PointOf(to));
    const glm::vec2 start = glm::mix(PointOf(from), PointOf(to), Eased(0));
    if (hand) {
        PlaceAt(*hand, start);
    }
    if (circle) {
        PlaceAt(*circle, start);
    }
    moveForward = true;
}

// Null keeps the earlier point. A new one counts from the next LateUpdate, without restarting the
// movement.
void TutorialHandMoving::SetStartingPoint(RectTransform* point) {
    if (point) {
        startingPoint = Ref<RectTransform>(*point);
    }
}

void TutorialHandMoving::SetDestinationPoint(RectTransform* point) {
    if (point) {
        destinationPoint = Ref<RectTransform>(*point);
    }
}

void TutorialHandMoving::Clear() {
    TutorialHand::Clear();
    if (startingPoint) {
        if (hand) {
            PlaceAt(*hand, PointOf(*startingPoint));
        }
    }
    progressCurrent = 0;
}

void TutorialHandMoving::LateUpdate() {
    // This hand follows its two points, never a target.
    pressed = false;
    if (!startingPoint || !destinationPoint || !hand || !circle) {
        return;
    }
    // Progress is held at 0 until the show delay has passed, so the movement starts from the
    // beginning.
    if (currentState != TutorialHandState::Visible) {
        progressCurrent = 0;
        return;
    }
    const glm::vec2 from = PointOf(*startingPoint);
    const glm::vec2 to = PointOf(*destinationPoint);
    distance = glm::distance(from, to);
    // Coinciding points would divide by zero below; the hand rests and no press or release is
    // raised.
    if (distance == 0) {
        return;
    }
    const float step = GetTime().DeltaTime() * speedAnimation;
    // With a speed of 100, a 0.1 second frame adds 10 units; over a distance of 200 that makes t
    // 0.05.
    progressCurrent += moveForward ? step : -step;
    float t = progressCurrent / distance;
    if (movement == MovementType::Yoyo) {
        // Only the drawn t is cut to 1; progressCurrent keeps its overshoot. At 205 of 200 the
        // hand is drawn at the end, and a step of 10 brings it to 195 on the next frame.
        if (moveForward && t > 1) {
            moveForward = false;
            Raise(onRelease, onReleaseCalls);
            t = 1;
        } else if (!moveForward && progressCurrent < 0) {
            moveForward = true;
            Raise(onPress, onPressCalls);
            pressed = true;
            t = 0;
        }
    } else {
        moveForward = true;
        if (t > 1) {
            // The end is still drawn on this frame because t is set to 1; the restart from 0 shows
            // on the next one.
            progressCurrent = 0;
            Raise(onRelease, onReleaseCalls);
            Raise(onPress, onPressCalls);
            t = 1;
        }
    }
    const glm::vec2 point = glm::mix(from, to, Eased(t));
    PlaceAt(*hand, point);
    // The ring stays behind while the picture travels, and is placed again only on a Yoyo press,
    // when t is 0.
    if (pressed) {
        PlaceAt(*circle, point);
    }
}

} // namespace floorbound
