#pragma once

#include "engine/input/Input.h"

#include <filesystem>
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
        std::string key;
        bool flag = false;
    };

    // Parses a script; on failure returns nothing and sets `error` to "file:line: what is wrong".
    static std::optional<InputScript> Load(const std::filesystem::path& file, std::string& error);
    static std::optional<InputScript> Parse(std::string_view text, const std::string& name,
                                            std::string& error);

    // Applies to `input` every step due at `time` that was not applied yet. Returns the application
    // notifications among them (background, quit) for the caller to raise.
    struct Notifications {
        std::vector<bool> background;
        bool quit = false;
    };
    Notifications Apply(double time, Input& input);
    bool Finished() const { return next >= steps.size() && pendingReleases.empty(); }

private:
    std::vector<Step> steps;
    std::size_t next = 0;
    // Taps release on the frame after they pressed.
    std::vector<Step> pendingReleases;
};

} // namespace floorbound
