#pragma once

#include "game/tutorial/TutorialHand.h"

namespace floorbound {

// A hand that taps: every pressDelay seconds while enabled it raises onPress.
class TutorialHandPress : public TutorialHand {
public:
    // Authored. Seconds.
    float pressDelay = 0.5f;

    template <class Visitor> void Fields(Visitor& visit) {
        TutorialHand::Fields(visit);
        visit("pressDelay", pressDelay);
    }

    // Run-time state.
    float delayCurrent = 0;

    void OnEnable() override { delayCurrent = pressDelay; }
    void Update() override;
};

} // namespace floorbound
