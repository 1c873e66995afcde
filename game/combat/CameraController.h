#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "game/behaviours/GameBehaviour.h"
#include "game/combat/CameraShake.h"

#include <glm/glm.hpp>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace floorbound {

class GameloopController;
class RoomFraming;
class SceneObject;

// Keeps the main camera on the character as it walks up a level: the camera follows the character's
// movement along the world z axis only, smoothly, jumps back to its start position at each level start,
// and widens its view on screens narrower than the reference shape. In a room it stands back far enough
// that the room's whole width, side walls included, is in view at the character's depth on any screen
// shape; between runs it returns to where it was placed, framing the main menu.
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
    // Where the character stands on screen in a room, as a viewport height (0 bottom, 1 top): low
    // enough to show the room ahead below the top bar, above the stick's thumb.
    float characterViewportHeight = 0.4f;
    // Share of the view's width kept free beside each side wall.
    float sideMargin = 0.02f;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("camera", camera);
        visit("cameraShake", cameraShake);
        visit("targetOffset", targetOffset);
        visit("iphoneAspect", iphoneAspect);
        visit("tallDeviceFOVMutliplier", tallDeviceFOVMutliplier);
        visit("characterViewportHeight", characterViewportHeight);
        visit("sideMargin", sideMargin);
    }

    // Handed by the owner before initialisation: the run loop (level starts and run ends) and the
    // levels (each room built); either may be missing.
    Ref<GameloopController> gameloopController;
    Ref<RoomFraming> roomFraming;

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

    // Follows `newTarget` from where it stands now, at once; null stops the following.
    void SetTarget(Ref<SceneObject> newTarget);
    // Takes the start position and fits the view; safe to run again on a restart.
    void OnInitialize() override;
    void FixedUpdate() override;
    // Puts the camera at its start position at once.
    void LevelStart();
    // A room was built with its side walls' outer faces at world x `left` and `right`: the start
    // position becomes the one that frames it, and the camera goes there at once.
    void FitToRoom(float left, float right);
    // Back to the placed position and view of the menus, following nothing.
    void ReturnToMenuView();
    // Where the camera stands to frame a room whose side walls end at `left` and `right`, with the
    // character at the room's entry (the world origin).
    glm::vec3 RoomPosition(float left, float right) const;

private:
    void FitView();
    // Fits the view again when the screen changed shape (a resized window).
    void RefitForScreen();
    void AddToStateDump(nlohmann::json& dump) const;

    // Taken at the first initialisation, so a restart does not widen an already widened view or start
    // from wherever the camera followed to.
    std::optional<glm::vec3> placedPosition;
    std::optional<float> authoredFieldOfView;
    // The placed position plus the offset: where the camera frames the menus.
    glm::vec3 menuPosition{0, 0, 0};
    // The current room's side extent; none between runs.
    std::optional<glm::vec2> roomExtent;
    // The screen shape the view was fitted for.
    float fittedAspect = 0;
    Ref<GameloopController> listenedGameloop;
    ListenerId levelStartListener = 0;
    ListenerId runEndListener = 0;
    Ref<RoomFraming> listenedLevels;
    ListenerId roomBuiltListener = 0;
};

} // namespace floorbound
