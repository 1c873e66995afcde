/*
 * Keeps the state of a pointing hand whose appearance is left to event listeners. Show and Hide
 * enter a passing state, raise their event and start a routine that settles the state after a
 * delay; each cancels the other's routine first, so a late one cannot overwrite a newer state.
 * While a target is set, LateUpdate keeps the picture and the ring on it.
 */
#include "game/tutorial/TutorialHand.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace floorbound {

glm::vec2 TutorialHand::PointOf(const RectTransform& rect) {
    const Canvas* canvas = rect.GetCanvas();
    return canvas ? canvas->ScreenToCanvasPoint(rect.ScreenPosition()) : rect.ScreenPosition();
}

// Reverses PointOf through the element's own canvas; with no canvas both work in plain screen
// pixels.
void TutorialHand::PlaceAt(RectTransform& rect, glm::vec2 point) {
    const Canvas* canvas = rect.GetCanvas();
    rect.SetScreenPosition(canvas ? canvas->CanvasToScreenPoint(point) : point);
}

void TutorialHand::OnInitialize() {
    currentState = TutorialHandState::Hidden;
    Clear();
    // Takes effect because Clear has just left the state at None; from Hidden, Hide would return
    // before raising onHide.
    Hide();
}

void TutorialHand::Show() {
    if (currentState == TutorialHandState::BecomingVisible || currentState == TutorialHandState::Visible) {
        return;
    }
    Object().SetActive(true);
    // A hide still waiting would otherwise set Hidden in the middle of the new show.
    CancelSetHidden();
    currentState = TutorialHandState::BecomingVisible;
    Raise(onShow, onShowCalls);
    showRoutine = StartRoutine(BecomeVisible(showLength));
}

void TutorialHand::SetPosition(RectTransform& followed) {
    target = Ref<RectTransform>(followed);
    MoveTo(PointOf(followed));
}

void TutorialHand::SetPosition(glm::vec2 position) {
    target.Reset();
    MoveTo(position);
}

void TutorialHand::Hide() {
    if (currentState == TutorialHandState::BecomingHidden || currentState == TutorialHandState::Hidden) {
        return;
    }
    CancelSetVisible();
    currentState = TutorialHandState::BecomingHidden;
    Raise(onHide, onHideCalls);
    // Dropped after the event, so onHide listeners can still read the target, while the hand stops
    // following as soon as hiding starts.
    target.Reset();
    hideRoutine = StartRoutine(BecomeHidden(hideLength));
}

void TutorialHand::Clear() {
    currentState = TutorialHandState::None;
    Raise(onClear, onClearCalls);
    target.Reset();
    CancelSetVisible();
    CancelSetHidden();
}

void TutorialHand::CancelSetVisible() {
    StopRoutine(showRoutine);
    showRoutine = {};
}

void TutorialHand::CancelSetHidden() {
    StopRoutine(hideRoutine);
    hideRoutine = {};
}

void TutorialHand::LateUpdate() {
    if (RectTransform* followed = target.Get()) {
        MoveTo(PointOf(*followed));
    }
}

void TutorialHand::Raise(Event<>& listeners, const ListenerList& calls) {
    listeners.Invoke();
    calls.Invoke();
}

// Either part may be missing. Each converts the point through its own canvas.
void TutorialHand::MoveTo(glm::vec2 point) {
    if (hand) {
        PlaceAt(*hand, point);
    }
    if (circle) {
        PlaceAt(*circle, point);
    }
}

Routine TutorialHand::BecomeVisible(float delay) {
    co_await Seconds(delay);
    currentState = TutorialHandState::Visible;
}

Routine TutorialHand::BecomeHidden(float delay) {
    co_await Seconds(delay);
    currentState = TutorialHandState::Hidden;
}

} // namespace floorbound
