#pragma once

#include "engine/core/Ref.h"
#include "game/behaviours/GameBehaviour.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace floorbound {

class Camera;
class Label;
class LevelController;
class PlayerController;
class SceneObject;
class Tutorial;
class UI_Tutorial;

// Teaches the controls in the tutorial rooms with the overlay's pieces: in the first room a moving hand
// shows the drag that steers until the character has moved; once a room's gateway is open a focus mask
// shows it; a short caption says what to do. Nothing shows outside a running tutorial step.
class TutorialCoach : public GameBehaviour {
public:
    // Authored.
    Ref<UI_Tutorial> overlay;
    Ref<Label> caption;
    // Shown while a caption is; the caption's own object when empty.
    Ref<SceneObject> captionPanel;
    // World units the character must move before the drag lesson is learnt.
    float moveDistance = 1.0f;
    std::string moveCaption;
    std::string gatewayCaption;
    // Shown while the focus points at an upgrade arrow waiting to be taken.
    std::string arrowCaption;
    // Shown at the start of each tutorial room, by room (from the first); an empty one shows nothing.
    std::vector<std::string> roomCaptions;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("overlay", overlay);
        visit("caption", caption);
        visit("captionPanel", captionPanel);
        visit("moveDistance", moveDistance);
        visit("moveCaption", moveCaption);
        visit("gatewayCaption", gatewayCaption);
        visit("arrowCaption", arrowCaption);
        visit("roomCaptions", roomCaptions);
    }

    // Handed by the game.
    Ref<LevelController> levelController;
    Ref<PlayerController> playerController;
    Ref<Tutorial> step;
    // The view whose screen the gateway is found on.
    Ref<Camera> camera;

    // Run-time state. The tutorial room being taught (from 1); 0 when none.
    int room = 0;
    bool moved = false;
    bool gatewayShown = false;

    void OnInitialize() override;
    void Update() override;

private:
    void StartRoom(int number);
    // Puts every piece away; true when something was showing.
    void Stop();
    void SetCaption(const std::string& text);
    bool CharacterPosition(glm::vec3& position) const;
    // Where an upgrade arrow waiting to be taken lands, on screen; false when none waits.
    bool ArrowOnScreen(glm::vec2& screenPoint) const;
    // Where the open gateway of the room is on the screen; false when there is none.
    bool GatewayOnScreen(glm::vec2& screenPoint) const;

    glm::vec3 roomStartPosition{0};
    bool hasRoomStartPosition = false;
};

} // namespace floorbound
