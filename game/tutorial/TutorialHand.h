#pragma once

#include "engine/content/ListenerList.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/scene/Routine.h"
#include "game/behaviours/GameBehaviour.h"

#include <glm/glm.hpp>

#include <array>

namespace floorbound {

class RectTransform;

enum class TutorialHandState { None = 0, BecomingVisible = 1, Visible = 2, BecomingHidden = 3, Hidden = 4 };

constexpr auto EnumEntries(TutorialHandState) {
    using State = TutorialHandState;
    return std::array{
        EnumEntry<State>{State::None, "None"}, EnumEntry<State>{State::BecomingVisible, "BecomingVisible"},
        EnumEntry<State>{State::Visible, "Visible"},
        EnumEntry<State>{State::BecomingHidden, "BecomingHidden"}, EnumEntry<State>{State::Hidden, "Hidden"}};
}

// A pointing hand over the interface, with a ring under the finger. Showing and hiding take a moment;
// what the hand looks like meanwhile is up to the listeners of onShow and onHide. Positions are in
// canvas units (screen pixels outside a canvas).
class TutorialHand : public GameBehaviour {
public:
    // Authored.
    Ref<RectTransform> hand;
    Ref<RectTransform> circle;
    // Seconds.
    float showLength = 0.4f;
    float hideLength = 0.25f;
    // Authored calls, made after the run-time listeners of the same moment.
    ListenerList onClearCalls;
    ListenerList onShowCalls;
    ListenerList onPressCalls;
    ListenerList onHideCalls;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("hand", hand);
        visit("circle", circle);
        visit("showLength", showLength);
        visit("hideLength", hideLength);
        visit("onClear", onClearCalls);
        visit("onShow", onShowCalls);
        visit("onPress", onPressCalls);
        visit("onHide", onHideCalls);
    }

    // Run-time state.
    TutorialHandState currentState = TutorialHandState::None;
    Ref<RectTransform> target;

    Event<> onClear;
    Event<> onShow;
    Event<> onPress;
    Event<> onHide;

    TutorialHandState CurrentState() const { return currentState; }

    // Starts hidden: cleared, then hiding for hideLength.
    void OnInitialize() override;
    virtual void Show();
    // Follows `followed`; the hand and its ring move there now.
    virtual void SetPosition(RectTransform& followed);
    // Stops following and moves there.
    virtual void SetPosition(glm::vec2 position);
    virtual void Hide();
    // No state, nothing pending, nothing followed.
    virtual void Clear();
    void CancelSetVisible();
    void CancelSetHidden();

    void LateUpdate() override;

    // Where an element's pivot is, in canvas units, and placing it there.
    static glm::vec2 PointOf(const RectTransform& rect);
    static void PlaceAt(RectTransform& rect, glm::vec2 point);

protected:
    void Raise(Event<>& listeners, const ListenerList& calls);
    void MoveTo(glm::vec2 point);

private:
    Routine BecomeVisible(float delay);
    Routine BecomeHidden(float delay);

    RoutineHandle showRoutine;
    RoutineHandle hideRoutine;
};

} // namespace floorbound
