/*
 * Opens the exit in two stages: Open arms the level end within the call, while a routine polls the
 * animator and removes the door's collider later.
 */
#include "game/levels/Gateway.h"

#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "game/levels/LevelEnd.h"

namespace floorbound {

void Gateway::Open() {
    if (animationController) {
        animationController->SetBool(openAnimationParam, true);
    }
    // A repeated Open replaces the waiting routine instead of leaving two running.
    StopRoutine(doorRoutine);
    doorRoutine = StartRoutine(DisableDoorOnceOpened());
    if (levelEnd) {
        levelEnd->Object().SetActive(true);
        // Both switches are needed: IsOpen asks for an active object and an enabled component.
        levelEnd->SetEnabled(true);
    }
}

bool Gateway::IsOpen() const {
    return levelEnd && levelEnd->Object().ActiveInHierarchy() && levelEnd->Enabled();
}

bool Gateway::OpeningPlayed() const {
    if (!animationController) {
        return true;
    }
    const AnimatorStateInfo state = animationController->GetCurrentStateInfo(0);
    return state.IsName(openStateName) && state.normalizedTime >= 1;
}

Routine Gateway::DisableDoorOnceOpened() {
    co_await Until([this] { return OpeningPlayed(); });
    if (doorCollider) {
        doorCollider->SetEnabled(false);
    }
}

} // namespace floorbound
