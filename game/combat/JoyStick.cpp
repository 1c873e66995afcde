/*
 * Turns pointer, key and controller input into direction, a vector no longer than 1. Update
 * handles press, hold and release in that order and applies the keys last, so that they overwrite
 * what the stick has set. Press anchors base and knob, Hold moves them within the two radii, and
 * UpdateDirection reads the result back from their screen positions. Until OnInitialize has
 * succeeded, Update does nothing.
 */
#include "game/combat/JoyStick.h"

#include "engine/core/DevLog.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InterfaceSystem.h"
#include "engine/ui/RectTransform.h"

namespace floorbound {

namespace {
// Knob offset, in canvas units, that gives full deflection.
constexpr float fullDeflection = 100;
// Where the stick points when nothing steers it, so the character faces up the level.
constexpr glm::vec2 restingDirection{0, 1};

// Shorter vectors pass unchanged, which keeps partial deflection and spares a division by zero.
glm::vec2 ClampedToUnitLength(glm::vec2 vector) {
    const float length = glm::length(vector);
    return length > 1 ? vector / length : vector;
}
} // namespace

void JoyStick::OnInitialize() {
    input = GetScene().Services().input;
    interface = GetScene().GetSystem<InterfaceSystem>();
    if (!joystickBase || !joystickTop) {
        DevLog::LogError("JoyStick: joystickBase or joystickTop is not set; the stick does not steer");
        initialized = false;
        return;
    }
    if (!canvas) {
        canvas = Ref<Canvas>(joystickBase->GetCanvas());
    }
    if (!authoredRadius) {
        authoredRadius = radius;
    }
    // An authored radius of 50 at a scale of 2 becomes 100 pixels. maxRadius is compared in pixels
    // as authored and is not scaled.
    radius = *authoredRadius * ScaleFactor();
    basePosition = glm::vec3(joystickBase->ScreenPosition(), 0);
    direction = {0, 0};
    joystickActive = false;
    keyboardSteering = false;
    initialized = true;
}

void JoyStick::Update() {
    if (!initialized || !input || !joystickBase || !joystickTop) {
        return;
    }
    // The press frame only anchors the stick; the direction changes from the first held frame on.
    if (input->PointerDown()) {
        Press(input->PointerPosition());
    } else if (input->PointerHeld() && joystickActive) {
        Hold(input->PointerPosition());
    }
    // Tested apart from the hold, so a press and release within one frame still ends the drag.
    if (input->PointerUp() && joystickActive) {
        Release();
    }
    SteerByKeyboard(input->Stick());
}

void JoyStick::Press(glm::vec2 pointer) {
    // A refused press does not set joystickActive, so dragging on from an interface element does
    // not start to steer.
    if (interface && interface->IsPointOverInterface(pointer)) {
        return;
    }
    startPosition = pointer;
    PlaceStick(pointer);
    joystickActive = true;
}

void JoyStick::Hold(glm::vec2 pointer) {
    const glm::vec2 offset = pointer - startPosition;
    const float distance = glm::length(offset);
    // The anchor moves just far enough to lie maxRadius from the finger: at a distance of 150 with
    // a limit of 100 it moves 50. The knob then sits at radius from the new anchor.
    if (distance > maxRadius) {
        const glm::vec2 towardsPointer = offset / distance;
        startPosition += towardsPointer * (distance - maxRadius);
        joystickBase->SetScreenPosition(startPosition);
        joystickTop->SetScreenPosition(startPosition + towardsPointer * radius);
    } else if (distance > radius) {
        joystickTop->SetScreenPosition(startPosition + offset / distance * radius);
    } else {
        joystickTop->SetScreenPosition(pointer);
    }
    // Must come after the moves above, because it measures the placed knob and base and not the
    // pointer.
    UpdateDirection();
}

void JoyStick::Release() {
    direction = restingDirection;
    // Back to the rest height, centred across the screen.
    const float centre = canvas ? canvas->ScreenSize().x * 0.5f : basePosition.x;
    PlaceStick({centre, basePosition.y});
    joystickActive = false;
}

void JoyStick::SteerByKeyboard(glm::vec2 stick) {
    if (stick != glm::vec2(0, 0)) {
        keyboardSteering = true;
        direction = ClampedToUnitLength(stick);
    } else if (keyboardSteering) {
        // This branch runs once, on the first frame after the keys are let go; later frames leave
        // direction to the stick.
        keyboardSteering = false;
        // An active stick set its own direction this frame; otherwise rest as after a release.
        if (!joystickActive) {
            direction = restingDirection;
        }
    }
}

void JoyStick::PlaceStick(glm::vec2 screenPoint) {
    joystickBase->SetScreenPosition(screenPoint);
    joystickTop->SetScreenPosition(screenPoint);
}

void JoyStick::UpdateDirection() {
    // Dividing by the scale makes steering independent of resolution: 100 pixels at a scale of 2
    // are 50 units, which is half deflection.
    const glm::vec2 offset = (joystickTop->ScreenPosition() - joystickBase->ScreenPosition()) / ScaleFactor();
    // Within the dead zone joystickDelta keeps its last value; just the direction is zeroed.
    if (glm::length(offset) < deadZone) {
        direction = {0, 0};
        return;
    }
    joystickDelta = offset;
    direction = ClampedToUnitLength(joystickDelta / fullDeflection);
}

// Without a canvas, screen pixels count as canvas units.
float JoyStick::ScaleFactor() const {
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

} // namespace floorbound
