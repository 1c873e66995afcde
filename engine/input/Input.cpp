#include "engine/input/Input.h"

#include <algorithm>

namespace floorbound {

void Input::BeginFrame() {
    pointerDown = false;
    pointerUp = false;
    secondaryDown = false;
    secondaryUp = false;
    keysDown.clear();
    keysUp.clear();
    typedText.clear();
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
