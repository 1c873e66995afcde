/*
 * Raises onPress whatever the hand's state, restarting from the full pressDelay without carrying
 * over overshoot.
 */
#include "game/tutorial/TutorialHandPress.h"

#include "engine/scene/Time.h"

namespace floorbound {

void TutorialHandPress::Update() {
    delayCurrent -= GetTime().DeltaTime();
    if (delayCurrent <= 0) {
        Raise(onPress, onPressCalls);
        delayCurrent = pressDelay;
    }
}

} // namespace floorbound
