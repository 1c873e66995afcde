/*
 * Moves the camera a fixed share of the way to a goal position in each physics step, where the
 * goal gathers the target's z movement, so the camera trails smoothly and heads for an unchanging
 * x and y. OnInitialize sets the goal, fits the view and subscribes LevelStart to the game loop,
 * so it must run before following makes sense.
 */
#include "game/combat/CameraController.h"

#include "engine/core/DevLog.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/combat/CameraShake.h"
#include "game/core/GameController.h"
#include "game/core/GameloopController.h"

namespace floorbound {

namespace {
// Half the height, in world units, that an orthographic view shows at the reference shape's width.
constexpr float orthographicWidthSize = 7;
// The share of the way to its goal the camera moves in each physics step.
constexpr float followShare = 0.1f;
} // namespace

void CameraController::SetTarget(Ref<SceneObject> newTarget) {
    target = newTarget;
    // The next physics step then just records where the new target stands; otherwise the gap
    // between the old and new targets would shift the goal.
    hasLastPosition = false;
}

void CameraController::OnInitialize() {
    if (!placedPosition) {
        placedPosition = GetTransform().Position();
    }
    startPosition = *placedPosition + targetOffset;
    targetPosition = startPosition;
    hasLastPosition = false;
    FitView();

    // A restart initialises again: the listener of the first time is replaced, not doubled.
    if (GameloopController* previous = listenedGameloop.Get()) {
        previous->OnLevelStart.RemoveListener(levelStartListener);
    }
    // Cleared before the lookup, so that a failed one leaves no reference to a controller that is
    // no longer listened to.
    listenedGameloop.Reset();
    if (GameloopController* gameloop = gameController ? gameController->gameloopController.Get() : nullptr) {
        levelStartListener = gameloop->OnLevelStart.AddListener(*this, [this] { LevelStart(); });
        listenedGameloop = Ref<GameloopController>(gameloop);
    } else {
        DevLog::LogError("CameraController: the game controller has no gameloopController; the camera "
                         "will not return at level starts");
    }
}

void CameraController::FitView() {
    if (!camera) {
        DevLog::LogError("CameraController: no camera is set; the view is not fitted");
        return;
    }
    if (!authoredFieldOfView) {
        authoredFieldOfView = camera->fieldOfView;
    }
    startFOV = *authoredFieldOfView;
    const float aspect = camera->Aspect();
    const bool narrower = aspect < iphoneAspect;
    if (camera->orthographic) {
        // On narrower screens size times aspect stays 7, which keeps the width in view: an aspect
        // of 0.5 gives a size of 14.
        camera->orthographicSize = orthographicWidthSize / (narrower ? aspect : iphoneAspect);
    } else {
        // With the default reference and factor, an aspect of 0.5 gives 4 × 0.127 + 1, about 1.51
        // times the authored angle.
        camera->fieldOfView =
            narrower ? startFOV * (tallDeviceFOVMutliplier * (iphoneAspect / aspect - 1) + 1) : startFOV;
    }
}

void CameraController::FixedUpdate() {
    if (!target) {
        return;
    }
    const glm::vec3 position = target->GetTransform().Position();
    if (hasLastPosition) {
        distance = position.z - lastPosition.z;
        targetPosition.z += distance;
    }
    Transform& cameraTransform = GetTransform();
    // The gap shrinks by a tenth per step, so 10 units become 9, then 8.1, without overshooting.
    cameraTransform.SetPosition(glm::mix(cameraTransform.Position(), targetPosition, followShare));
    lastPosition = position;
    hasLastPosition = true;
}

void CameraController::LevelStart() {
    // The goal is not touched here; it moves back when the target's own z does, through
    // FixedUpdate.
    GetTransform().SetPosition(startPosition);
}

} // namespace floorbound
