#pragma once

#include <glm/glm.hpp>

#include <string>
#include <utility>

namespace floorbound {

// One thing that reached the game in a frame: a change of the input state (made through `Input`'s
// platform operations) or an application notification. Recorded and replayed in the order they came.
struct InputEvent {
    enum class Kind {
        press,         // the pointer goes down (or moves, if held) at `position`; `text`: a tap's button path
        move,          // the pointer moves to `position`
        release,       // the pointer goes up
        secondaryDown, // the secondary button goes down
        secondaryUp,   // and up
        keyDown,       // the key named `text` goes down
        keyUp,         // and up
        stick,         // the platform's stick points at `position`
        text,          // `text` was typed
        cheat,         // the cheat menu's button or toggle labelled `text` was pressed
        background,    // the application went to the background (`flag`) or came back
        focus,         // the application gained (`flag`) or lost focus
        quit,          // the application was asked to quit
    };

    Kind kind = Kind::press;
    glm::vec2 position{0, 0};
    std::string text;
    bool flag = false;

    static InputEvent Of(Kind kind, glm::vec2 position = {0, 0}, std::string text = {}, bool flag = false) {
        return InputEvent{kind, position, std::move(text), flag};
    }
    static InputEvent Notification(Kind kind, bool flag) { return Of(kind, {0, 0}, {}, flag); }

    bool operator==(const InputEvent&) const = default;
};

} // namespace floorbound
