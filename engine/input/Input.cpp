/*
 * Keeps two kinds of input state: held state (pointer, keys, stick) that lasts until it is
 * changed, and edges, text and cheats that last one frame. BeginFrame must run before a frame's
 * changes arrive, because it wipes those one-frame values. Except for cheats, an operation ignores
 * a call that changes nothing; a real change is recorded and then made. Apply sends a recorded
 * event back through the same operations, so a replay sets the same edges.
 */
#include "engine/input/Input.h"

#include "engine/input/StickDeadZone.h"

#include <algorithm>
#include <array>
#include <utility>

namespace floorbound {

namespace {

// Each direction is held when any of its keys is, so W with Up still moves at full speed, and W with
// Down cancels. Key names are the platform's (SDL's names, which input scripts use too).
struct DirectionKeys {
    glm::vec2 direction;
    std::array<std::string_view, 2> keys;
};
constexpr std::array<DirectionKeys, 4> directionKeys{{
    {{0, 1}, {"W", "Up"}},
    {{0, -1}, {"S", "Down"}},
    {{1, 0}, {"D", "Right"}},
    {{-1, 0}, {"A", "Left"}},
}};

} // namespace

glm::vec2 Input::KeyboardStick() const {
    glm::vec2 direction(0);
    for (const DirectionKeys& entry : directionKeys) {
        if (std::any_of(entry.keys.begin(), entry.keys.end(),
                        [this](std::string_view key) { return KeyHeld(key); })) {
            direction += entry.direction;
        }
    }
    // The zero check is needed because normalizing a zero vector divides by zero. W with D sums to
    // (1, 1) and becomes about (0.71, 0.71); W with S sums to exactly zero.
    return glm::length(direction) > 0 ? glm::normalize(direction) : direction;
}

glm::vec2 Input::Stick() const {
    const glm::vec2 keys = KeyboardStick();
    // Without direction keys the stick is returned as set, so a stick at (1, 1) keeps its length
    // of about 1.41.
    return keys == glm::vec2(0) ? stick : CombineSticks(keys, stick);
}

void Input::BeginFrame() {
    pointerDown = false;
    pointerUp = false;
    secondaryDown = false;
    secondaryUp = false;
    keysDown.clear();
    keysUp.clear();
    typedText.clear();
    cheatsPressed.clear();
    // Has to follow the clearing above, or these presses would be lost at once. The exchange
    // empties the queue, so a label is pressed in one frame only.
    for (const std::string& label : std::exchange(queuedCheats, {})) {
        PressCheat(label);
    }
}

void Input::PressPointer(glm::vec2 position, std::string_view tapPath) {
    // A press while held at a new position is recorded as a press but acts as a move: pointerDown
    // is set only when the pointer was up.
    if (pointerHeld && position == pointerPosition) {
        return;
    }
    Record(InputEvent::Of(InputEvent::Kind::press, position, std::string(tapPath)));
    pointerPosition = position;
    if (!pointerHeld) {
        pointerDown = true;
    }
    pointerHeld = true;
}

void Input::MovePointer(glm::vec2 position) {
    if (position == pointerPosition) {
        return;
    }
    Record(InputEvent::Of(InputEvent::Kind::move, position));
    pointerPosition = position;
}

void Input::ReleasePointer() {
    if (pointerHeld) {
        Record(InputEvent::Of(InputEvent::Kind::release));
        // The down edge is left alone, so a press and release within one frame show both edges
        // while PointerHeld is already false.
        pointerUp = true;
    }
    pointerHeld = false;
}

void Input::PressSecondary() {
    if (!secondaryHeld) {
        Record(InputEvent::Of(InputEvent::Kind::secondaryDown));
        secondaryDown = true;
    }
    secondaryHeld = true;
}

void Input::ReleaseSecondary() {
    if (secondaryHeld) {
        Record(InputEvent::Of(InputEvent::Kind::secondaryUp));
        secondaryUp = true;
    }
    secondaryHeld = false;
}

void Input::PressKey(std::string_view key) {
    // The insertion succeeds only for a key that was not held, so a repeated key-down gives no
    // second edge and no second event.
    if (keysHeld.emplace(key).second) {
        Record(InputEvent::Of(InputEvent::Kind::keyDown, {0, 0}, std::string(key)));
        keysDown.emplace(key);
    }
}

void Input::ReleaseKey(std::string_view key) {
    if (const auto found = keysHeld.find(key); found != keysHeld.end()) {
        Record(InputEvent::Of(InputEvent::Kind::keyUp, {0, 0}, std::string(key)));
        keysHeld.erase(found);
        keysUp.emplace(key);
    }
}

void Input::SetStick(glm::vec2 direction) {
    // Clamped before the comparison: (2, 0) after (1, 0) is no change, and the recording holds the
    // clamped value.
    const glm::vec2 clamped = glm::clamp(direction, glm::vec2(-1), glm::vec2(1));
    if (clamped == stick) {
        return;
    }
    Record(InputEvent::Of(InputEvent::Kind::stick, clamped));
    stick = clamped;
}

void Input::TypeText(std::string_view text) {
    if (text.empty()) {
        return;
    }
    Record(InputEvent::Of(InputEvent::Kind::text, {0, 0}, std::string(text)));
    // Appends, so several texts arriving in one frame are joined in order.
    typedText += text;
}

void Input::PressCheat(std::string_view label) {
    Record(InputEvent::Of(InputEvent::Kind::cheat, {0, 0}, std::string(label)));
    // Repeats are kept: the same label pressed twice in a frame appears twice.
    cheatsPressed.emplace_back(label);
}

void Input::QueueCheat(std::string_view label) {
    queuedCheats.emplace_back(label);
}

void Input::Apply(const InputEvent& event) {
    switch (event.kind) {
    case InputEvent::Kind::press:
        PressPointer(event.position, event.text);
        break;
    case InputEvent::Kind::move:
        MovePointer(event.position);
        break;
    case InputEvent::Kind::release:
        ReleasePointer();
        break;
    case InputEvent::Kind::secondaryDown:
        PressSecondary();
        break;
    case InputEvent::Kind::secondaryUp:
        ReleaseSecondary();
        break;
    case InputEvent::Kind::keyDown:
        PressKey(event.text);
        break;
    case InputEvent::Kind::keyUp:
        ReleaseKey(event.text);
        break;
    case InputEvent::Kind::stick:
        SetStick(event.position);
        break;
    case InputEvent::Kind::text:
        TypeText(event.text);
        break;
    case InputEvent::Kind::cheat:
        PressCheat(event.text);
        break;
    case InputEvent::Kind::background:
    case InputEvent::Kind::focus:
    case InputEvent::Kind::quit:
        break;
    }
}

void Input::SetRecording(bool on) {
    // Switching in either direction drops the kept events, so take them before turning recording
    // off.
    recording = on;
    recordedEvents.clear();
}

std::vector<InputEvent> Input::TakeRecordedEvents() {
    // Leaves recording as it was, so successive calls return successive batches with no event
    // repeated.
    return std::exchange(recordedEvents, {});
}

void Input::Record(InputEvent event) {
    if (recording) {
        recordedEvents.push_back(std::move(event));
    }
}

} // namespace floorbound
