#include "engine/input/Input.h"

#include "engine/input/StickDeadZone.h"

#include <algorithm>
#include <array>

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
    return glm::length(direction) > 0 ? glm::normalize(direction) : direction;
}

glm::vec2 Input::Stick() const {
    const glm::vec2 keys = KeyboardStick();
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
}

void Input::PressPointer(glm::vec2 position) {
    pointerPosition = position;
    if (!pointerHeld) {
        pointerDown = true;
    }
    pointerHeld = true;
}

void Input::ReleasePointer() {
    if (pointerHeld) {
        pointerUp = true;
    }
    pointerHeld = false;
}

void Input::PressSecondary() {
    if (!secondaryHeld) {
        secondaryDown = true;
    }
    secondaryHeld = true;
}

void Input::ReleaseSecondary() {
    if (secondaryHeld) {
        secondaryUp = true;
    }
    secondaryHeld = false;
}

void Input::PressKey(std::string_view key) {
    if (keysHeld.emplace(key).second) {
        keysDown.emplace(key);
    }
}

void Input::ReleaseKey(std::string_view key) {
    if (const auto found = keysHeld.find(key); found != keysHeld.end()) {
        keysHeld.erase(found);
        keysUp.emplace(key);
    }
}

void Input::SetStick(glm::vec2 direction) {
    stick = glm::clamp(direction, glm::vec2(-1), glm::vec2(1));
}

} // namespace floorbound
