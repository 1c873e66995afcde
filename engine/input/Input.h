#pragma once

#include "engine/input/InputEvent.h"

#include <glm/glm.hpp>

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace floorbound {

// The player's input as of the current frame. Screen positions are pixels with the origin at the
// bottom-left corner and y growing upwards. Fed by the platform (window events or an input script)
// before each frame; read by components during the frame.
class Input {
public:
    // Primary pointer: the first touch or the left mouse button.
    bool PointerDown() const { return pointerDown; }
    bool PointerHeld() const { return pointerHeld; }
    bool PointerUp() const { return pointerUp; }
    glm::vec2 PointerPosition() const { return pointerPosition; }
    // Secondary pointer button (right mouse button).
    bool SecondaryDown() const { return secondaryDown; }
    bool SecondaryHeld() const { return secondaryHeld; }
    bool SecondaryUp() const { return secondaryUp; }
    // Keys by name ("Escape", "Space", "W", "Left", ...): held, pressed this frame, released this frame.
    bool KeyHeld(std::string_view key) const { return keysHeld.contains(key); }
    bool KeyDown(std::string_view key) const { return keysDown.contains(key); }
    bool KeyUp(std::string_view key) const { return keysUp.contains(key); }
    bool AnyKeyHeld() const { return !keysHeld.empty(); }
    // Where the direction keys point (W, A, S, D and the arrow keys), unit length; zero when none is
    // held or opposite keys cancel. The one place keys become a direction, for every platform.
    glm::vec2 KeyboardStick() const;
    // The stick set by the platform (a gamepad, a script or a bot), each axis in -1..1; while direction
    // keys are held, their sum with it, no longer than 1. Zero when nothing steers.
    glm::vec2 Stick() const;
    // Text typed this frame (UTF-8), for the focused input field.
    const std::string& TypedText() const { return typedText; }
    // Labels of the cheat menu's buttons pressed this frame by an input script, in script order.
    const std::vector<std::string>& CheatsPressed() const { return cheatsPressed; }

    // --- fed by the platform ------------------------------------------------------------------
    // Clears the per-frame edges, then presses the queued cheats; called once before the frame's new
    // input arrives.
    void BeginFrame();
    // `tapPath`: the button a tap aims at, kept in a recording for whoever reads it.
    void PressPointer(glm::vec2 position, std::string_view tapPath = {});
    void MovePointer(glm::vec2 position);
    void ReleasePointer();
    void PressSecondary();
    void ReleaseSecondary();
    void PressKey(std::string_view key);
    void ReleaseKey(std::string_view key);
    // The platform's stick, each axis clamped to -1..1; it stays until set again. The direction keys
    // are added to it, not replaced by it.
    void SetStick(glm::vec2 direction);
    void TypeText(std::string_view text);
    void PressCheat(std::string_view label);
    // A cheat clicked in the development overlay, which draws after the frame has run: it is pressed
    // (and recorded) as the next frame begins, so that a replay presses it in the same frame.
    void QueueCheat(std::string_view label);
    // Makes the input change `event` stands for, through the operations above; notifications change
    // nothing here.
    void Apply(const InputEvent& event);

    // While recording, every change made through the operations above is kept, in order, until taken;
    // calls that change nothing (the same stick again, a key already held) are left out.
    void SetRecording(bool on);
    std::vector<InputEvent> TakeRecordedEvents();

private:
    glm::vec2 pointerPosition{0, 0};
    glm::vec2 stick{0, 0};
    bool pointerDown = false;
    bool pointerHeld = false;
    bool pointerUp = false;
    bool secondaryDown = false;
    bool secondaryHeld = false;
    bool secondaryUp = false;
    std::set<std::string, std::less<>> keysHeld;
    std::set<std::string, std::less<>> keysDown;
    std::set<std::string, std::less<>> keysUp;
    std::string typedText;
    bool recording = false;
    std::vector<InputEvent> recordedEvents;

    void Record(InputEvent event);
    std::vector<std::string> cheatsPressed;
    std::vector<std::string> queuedCheats;
};

} // namespace floorbound
