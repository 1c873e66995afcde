#pragma once

#include "engine/input/Input.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace floorbound {

// Timed input for headless runs: one JSON object a line, for example
//   {"t": 0.5, "stick": [0, 1]}          the stick direction until the next stick line ([0, 0] lets go)
//   {"t": 1.0, "press": [270, 480]}      the pointer goes down (or moves, if already down) at that pixel
//   {"t": 1.2, "move": [300, 500]}       the pointer moves
//   {"t": 1.5, "release": true}          the pointer goes up
//   {"t": 2.0, "key": "Escape"}          a key tap: down on this frame, up on the next
//   {"t": 2.0, "keyDown": "W"}, {"t": 3.0, "keyUp": "W"}
//   {"t": 2.5, "secondary": true}        a secondary-button click (down, then up on the next frame)
//   {"t": 3.0, "tap": "Canvas/Menu/Play"} the pointer taps the button at that scene object path: down
//                                        at its centre on this frame, up on the next
//   {"t": 3.5, "cheat": "Add 1000 coins"} the cheat menu's button with that label is pressed
//   {"t": 4.0, "background": true}       the application goes to the background (false: it returns)
//   {"t": 9.0, "quit": true}             the application quits
// Times are seconds of real (unscaled) time since the start. Blank lines and lines starting with # are
// ignored.
class InputScript {
public:
    struct Step {
        double time = 0;
        std::string kind;
        glm::vec2 position{0, 0};
        // A key name, a tap's object path or a cheat button's label.
        std::string key;
        bool flag = false;
        // The script line, for errors found while the step is applied.
        int line = 0;
    };

    // Where a tap on the button at a path goes down, in screen pixels; nothing (with `error` set to
    // why) when the path names no active, interactable button.
    using TapResolver = std::function<std::optional<glm::vec2>(std::string_view path, std::string& error)>;

    // Parses a script; on failure returns nothing and sets `error` to "file:line: what is wrong".
    static std::optional<InputScript> Load(const std::filesystem::path& file, std::string& error);
    static std::optional<InputScript> Parse(std::string_view text, const std::string& name,
                                            std::string& error);

    // Applies to `input` every step due at `time` that was not applied yet; taps find their button
    // through `resolveTap`, and one that cannot be made is logged as an error naming its line (the run
    // goes on). Returns the application notifications among them (background, quit) for the caller to
    // raise.
    struct Notifications {
        std::vector<bool> background;
        bool quit = false;
    };
    Notifications Apply(double time, Input& input, const TapResolver& resolveTap = {});
    bool Finished() const { return next >= steps.size() && pendingReleases.empty(); }

private:
    void Tap(const Step& step, Input& input, const TapResolver& resolveTap);

    std::string name;
    std::vector<Step> steps;
    std::size_t next = 0;
    // Taps release on the frame after they pressed.
    std::vector<Step> pendingReleases;
};

} // namespace floorbound
