#include "game/combat/CameraController.h"

#include "engine/core/DevLog.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/combat/CameraShake.h"
#include "game/combat/RoomFraming.h"
#include "game/run/GameloopController.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace floorbound {

namespace {
// Half the height, in world units, that an orthographic view shows at the reference shape's width.
constexpr float orthographicWidthSize = 7;
// The share of the way to its goal the camera moves in each physics step.
constexpr float followShare = 0.1f;

// The distance along the camera's forward axis from `position` to `point`.
float DepthOf(const glm::vec3& point, const glm::vec3& position, const glm::vec3& forward) {
    return glm::dot(point - position, forward);
}
} // namespace

void CameraController::SetTarget(Ref<SceneObject> newTarget) {
    target = newTarget;
    if (target) {
        lastPosition = target->GetTransform().Position();
        targetPosition.z = startPosition.z + lastPosition.z;
    }
}

void CameraController::OnInitialize() {
    if (!placedPosition) {
        placedPosition = GetTransform().Position();
        GetScene().onStateDump.AddListener(*this, [this](nlohmann::json& dump) { AddToStateDump(dump); });
    }
    menuPosition = *placedPosition + targetOffset;
    startPosition = menuPosition;
    targetPosition = startPosition;
    roomExtent.reset();
    FitView();

    // A restart initialises again: the listeners of the first time are replaced, not doubled.
    if (GameloopController* previous = listenedGameloop.Get()) {
        previous->OnLevelStart.RemoveListener(levelStartListener);
        previous->OnRunEnd.RemoveListener(runEndListener);
    }
    if (RoomFraming* previous = listenedLevels.Get()) {
        previous->RoomBuilt().RemoveListener(roomBuiltListener);
    }
    listenedGameloop.Reset();
    listenedLevels.Reset();
    if (GameloopController* gameloop = gameloopController.Get()) {
        levelStartListener = gameloop->OnLevelStart.AddListener(*this, [this] { LevelStart(); });
        runEndListener = gameloop->OnRunEnd.AddListener(*this, [this](bool) { ReturnToMenuView(); });
        listenedGameloop = Ref<GameloopController>(gameloop);
    } else {
        DevLog::LogError("CameraController: no gameloopController was handed; the camera will not "
                         "return at level starts");
    }
    if (roomFraming) {
        roomBuiltListener = roomFraming->RoomBuilt().AddListener(
            *this, [this](float left, float right) { FitToRoom(left, right); });
        listenedLevels = roomFraming;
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
    fittedAspect = aspect;
    const bool narrower = aspect < iphoneAspect;
    if (camera->orthographic) {
        camera->orthographicSize = orthographicWidthSize / (narrower ? aspect : iphoneAspect);
        if (roomExtent) {
            // The size is half the height: the room's width over the aspect, with the margins.
            const float roomHalfWidth = (roomExtent->y - roomExtent->x) / 2;
            const float usable = std::max(1 - 2 * sideMargin, 0.1f);
            camera->orthographicSize = std::max(camera->orthographicSize, roomHalfWidth / (usable * aspect));
        }
    } else {
        camera->fieldOfView =
            narrower ? startFOV * (tallDeviceFOVMutliplier * (iphoneAspect / aspect - 1) + 1) : startFOV;
    }
}

glm::vec3 CameraController::RoomPosition(float left, float right) const {
    const glm::vec3 menu = *placedPosition;
    if (!camera) {
        return menu + targetOffset;
    }
    const glm::vec3 forward = GetTransform().Forward();
    const glm::vec3 up = GetTransform().Up();
    const float aspect = camera->Aspect();
    const float usable = std::max(1 - 2 * sideMargin, 0.1f);
    const float halfWidth = (right - left) / 2;
    const glm::vec3 entry((left + right) / 2, 0, 0);
    // How far below the centre of the view the character appears, in viewport halves.
    const float belowCentre = 1 - 2 * std::clamp(characterViewportHeight, 0.0f, 1.0f);
    // The placed camera's depth to the entry is the nearest the camera comes: a wide window must not
    // shrink the room to a strip.
    const float placedDepth = DepthOf(glm::vec3(0), menu, forward);

    if (camera->orthographic) {
        const float size = camera->orthographicSize;
        const float depth = std::max(placedDepth, camera->nearClipPlane + 1);
        return entry - forward * depth + up * (belowCentre * size) + targetOffset;
    }
    const float tangent = std::tan(glm::radians(camera->fieldOfView) / 2);
    // The depth at which the room's width, with its margins, fills the view's width.
    const float depth = std::max(halfWidth / (usable * aspect * tangent), placedDepth);
    // The character sits `belowCentre` halves of the view below its centre: along the ray at that
    // height, at that depth.
    const glm::vec3 towardsEntry = forward - up * (belowCentre * tangent);
    return entry - towardsEntry * depth + targetOffset;
}

void CameraController::FitToRoom(float left, float right) {
    if (!placedPosition || !(right > left)) {
        return;
    }
    roomExtent = glm::vec2(left, right);
    // The fit reads the view's axes: from the rest pose, not from the middle of a shake.
    if (cameraShake) {
        cameraShake->StopShake();
    }
    FitView();
    startPosition = RoomPosition(left, right);
    targetPosition = startPosition;
    if (target) {
        targetPosition.z = startPosition.z + target->GetTransform().Position().z;
    }
    GetTransform().SetPosition(startPosition);
}

void CameraController::ReturnToMenuView() {
    target.Reset();
    roomExtent.reset();
    FitView();
    startPosition = menuPosition;
    targetPosition = menuPosition;
    GetTransform().SetPosition(menuPosition);
}

void CameraController::RefitForScreen() {
    if (!camera || camera->Aspect() == fittedAspect) {
        return;
    }
    if (roomExtent) {
        // The new goal already counts the character's way into the room: go straight there.
        FitToRoom(roomExtent->x, roomExtent->y);
        GetTransform().SetPosition(targetPosition);
    } else {
        FitView();
    }
}

void CameraController::FixedUpdate() {
    RefitForScreen();
    if (!target) {
        return;
    }
    // The goal is the start position moved by the character's distance from the room's entry, so a
    // new character, a level start or a missed step never leaves the camera on an old place.
    const glm::vec3 position = target->GetTransform().Position();
    distance = position.z - lastPosition.z;
    targetPosition.z = startPosition.z + position.z;
    Transform& cameraTransform = GetTransform();
    cameraTransform.SetPosition(glm::mix(cameraTransform.Position(), targetPosition, followShare));
    lastPosition = position;
}

void CameraController::LevelStart() {
    // The goal is not touched here; it moves back when the target's own z does, through
    // FixedUpdate.
    GetTransform().SetPosition(startPosition);
}

void CameraController::AddToStateDump(nlohmann::json& dump) const {
    const glm::vec3 position = GetTransform().Position();
    nlohmann::json state = {{"position", {position.x, position.y, position.z}}};
    if (camera && target) {
        // The view's width at the character's depth, and where the room's side walls fall on it.
        const glm::vec3 followed = target->GetTransform().Position();
        const float depth = DepthOf(followed, position, GetTransform().Forward());
        const float viewportHeight = camera->WorldToViewportPoint(followed).y;
        const glm::vec3 leftEdge = camera->ViewportToWorldPoint({0, viewportHeight, depth});
        const glm::vec3 rightEdge = camera->ViewportToWorldPoint({1, viewportHeight, depth});
        state["visibleWidth"] = glm::length(rightEdge - leftEdge);
        if (roomExtent) {
            const float left = camera->WorldToViewportPoint({roomExtent->x, 0, followed.z}).x;
            const float right = camera->WorldToViewportPoint({roomExtent->y, 0, followed.z}).x;
            state["roomViewport"] = {left, right};
        }
    }
    dump["camera"] = state;
}

} // namespace floorbound
