#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "game/combat/CameraShake.h"
#include "game/core/GameBehaviour.h"

#include <glm/glm.hpp>

#include <optional>

namespace floorbound {

class GameloopController;
class SceneObject;

// Keeps the main camera on the character as it walks up a level: the camera follows the character's
// movement along the world z axis only, smoothly, jumps back to its start position at each level start,
// and widens its view on screens narrower than the reference shape.
class CameraController : public GameBehaviour {
public:
    // Authored.
    Ref<Camera> camera;
    Ref<CameraShake> cameraShake;
    // Added to the camera's placed position to give its start position.
    glm::vec3 targetOffset{0, 0, 0};
    // Reference width over height (640 / 1136).
    float iphoneAspect = 0.5633803f;
    // How strongly the field of view widens on narrower screens.
    float tallDeviceFOVMutliplier = 4;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("camera", camera);
        visit("cameraShake", cameraShake);
        visit("targetOffset", targetOffset);
        visit("iphoneAspect", iphoneAspect);
        visit("tallDeviceFOVMutliplier", tallDeviceFOVMutliplier);
    }

    // Run-time state.
    // What the camera follows; null (or destroyed) stops the following.
    Ref<SceneObject> target;
    // The camera's authored field of view, degrees.
    float startFOV = 0;
    // The target's position at the previous physics step.
    glm::vec3 lastPosition{0, 0, 0};
    // Where the camera is heading.
    glm::vec3 targetPosition{0, 0, 0};
    // The target's z movement in the last physics step.
    float distance = 0;
    // The camera's position at each level start.
    glm::vec3 startPosition{0, 0, 0};

    // Follows `newTarget` from its present position on; null stops the following.
    void SetTarget(Ref<SceneObject> newTarget);
    // Takes the start position and fits the view; safe to run again on a restart.
    void OnInitialize() override;
    void FixedUpdate() override;
    // Puts the camera at its start position at once.
    void LevelStart();

private:
    void FitView();

    // Taken at the first initialisation, so a restart does not widen an already widened view or start
    // from wherever the camera followed to.
    std::optional<glm::vec3> placedPosition;
    std::optional<float> authoredFieldOfView;
    // False until the target's position has been seen once, so its first step is not read as movement.
    bool hasLastPosition = false;
    Ref<GameloopController> listenedGameloop;
    ListenerId levelStartListener = 0;
};

} // namespace floorbound
