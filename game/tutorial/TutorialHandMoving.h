#pragma once

#include "engine/math/Curve.h"
#include "game/tutorial/TutorialHand.h"

namespace floorbound {

enum class MovementType { SnapToStart = 0, Yoyo = 1 };

constexpr auto EnumEntries(MovementType) {
    return std::array{EnumEntry<MovementType>{MovementType::SnapToStart, "SnapToStart"},
                      EnumEntry<MovementType>{MovementType::Yoyo, "Yoyo"}};
}

// A hand that shows a drag: while visible it moves from the starting point to the destination at
// `speedAnimation` canvas units a second, eased by `progressCurve`, then back (Yoyo) or from the start
// again (SnapToStart), pressing at the start and releasing at the end.
class TutorialHandMoving : public TutorialHand {
public:
    // Authored. An empty curve moves evenly.
    Curve progressCurve;
    float speedAnimation = 1;
    Ref<RectTransform> startingPoint;
    Ref<RectTransform> destinationPoint;
    MovementType movement = MovementType::Yoyo;
    ListenerList onReleaseCalls;

    template <class Visitor> void Fields(Visitor& visit) {
        TutorialHand::Fields(visit);
        visit("progressCurve", progressCurve);
        visit("speedAnimation", speedAnimation);
        visit("startingPoint", startingPoint);
        visit("destinationPoint", destinationPoint);
        visit("movement", movement);
        visit("onRelease", onReleaseCalls);
    }

    // Run-time state.
    float progressCurrent = 0;
    bool moveForward = true;
    float distance = 0;
    // True on the frame of a press.
    bool pressed = false;
    Event<> onRelease;

    void Show() override;
    void Show(RectTransform& from, RectTransform& to);
    void SetStartingPoint(RectTransform* point);
    void SetDestinationPoint(RectTransform* point);
    void Clear() override;

    void LateUpdate() override;

private:
    float Eased(float t) const { return progressCurve.keys.empty() ? t : progressCurve.Evaluate(t); }
};

} // namespace floorbound
