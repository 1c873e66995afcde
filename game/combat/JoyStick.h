#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/behaviours/GameBehaviour.h"

#include <glm/glm.hpp>

#include <optional>

namespace floorbound {

class Input;
class InterfaceSystem;

// The floating on-screen stick of the in-game interface. A press anywhere off the other interface
// elements puts the stick under the finger; dragging moves the knob and, past `maxRadius`, drags the
// whole stick along; the knob's offset becomes `direction`. On a desktop the mouse is the finger, and
// the keys or a game controller steer too: while they are held their direction replaces the stick's.
class JoyStick : public GameBehaviour {
public:
    // Authored.
    Ref<RectTransform> joystickBase;
    Ref<RectTransform> joystickTop;
    Ref<Canvas> canvas;
    // How far the knob may leave the base: canvas units as authored, screen pixels once initialised.
    float radius = 0;
    // How far, in screen pixels, the finger may leave the anchor before the stick follows it.
    float maxRadius = 0;
    // Knob offsets shorter than this, in canvas units, steer nowhere.
    float deadZone = 0;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("joystickBase", joystickBase);
        visit("joystickTop", joystickTop);
        visit("canvas", canvas);
        visit("radius", radius);
        visit("maxRadius", maxRadius);
        visit("deadZone", deadZone);
    }

    // Run-time state.
    // Where to go, length 0..1 (x screen right, y screen up).
    glm::vec2 direction{0, 0};
    // True from a press that the stick took until its release.
    bool joystickActive = false;
    // The base's screen position at initialisation (z unused).
    glm::vec3 basePosition{0, 0, 0};
    // Screen point the current drag is anchored at.
    glm::vec2 startPosition{0, 0};
    // Knob minus base, canvas units.
    glm::vec2 joystickDelta{0, 0};

    // Whether anything steers this frame: the stick while active, or held keys or a game controller.
    bool IsSteering() const { return joystickActive || keyboardSteering; }
    // Whether the keys or a game controller steer this frame (they win over the stick).
    bool IsKeyboardSteering() const { return keyboardSteering; }

    // Scales `radius` to screen pixels and notes the base's rest position; safe to run again on a
    // restart.
    void OnInitialize() override;
    void Update() override;

private:
    void Press(glm::vec2 pointer);
    void Hold(glm::vec2 pointer);
    void Release();
    void SteerByKeyboard(glm::vec2 stick);
    // Base and knob both to a screen point.
    void PlaceStick(glm::vec2 screenPoint);
    void UpdateDirection();
    float ScaleFactor() const;

    // The radius as authored, so a restart does not scale it twice.
    std::optional<float> authoredRadius;
    bool initialized = false;
    bool keyboardSteering = false;
    Input* input = nullptr;
    InterfaceSystem* interface = nullptr;
};

} // namespace floorbound
