#pragma once

#include "engine/input/InputEvent.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace floorbound {

// A recorded session: what it started from, and for every frame its frame time and the input that
// reached the game in it. Stored as JSON lines, in the input scripts' vocabulary:
//   {"replay": 1, "seed": 7, "content": "<sha-256>", "windowSize": [540, 960], "startDate": 1798...,
//    "scene": "scene.json", "skipTutorial": false}           the first line
//   {"frame": 12, "dt": 0.016666668}                          a frame; the lines after it until the next
//                                                             frame line are its input, in order:
//   {"press": [270, 480]}, {"tap": "Canvas/Menu/Play", "at": [270, 480]}, {"move": [300, 500]},
//   {"release": true}, {"keyDown": "W"}, {"keyUp": "W"}, {"secondaryDown": true}, {"secondaryUp": true},
//   {"stick": [0, 1]}, {"text": "abc"}, {"cheat": "Add 1000 coins"}, {"background": true},
//   {"focus": false}, {"quit": true}
//   {"state": {...}}                                          a note of what the game showed (for readers)
// Blank lines and lines starting with # are ignored, as are keys a line does not need, so that notes
// can be added; an action this reader does not know is an error, since leaving it out would change the
// game the replay plays.
struct Replay {
    static constexpr int formatVersion = 1;

    struct Header {
        std::uint64_t seed = 1;
        std::string contentHash;
        glm::ivec2 windowSize{0, 0};
        // Microseconds since 1970 (UTC): the date the session's clock started from.
        std::int64_t startDate = 0;
        std::string scene = "scene.json";
        bool skipTutorial = false;
    };
    struct Frame {
        float frameTime = 0;
        std::vector<InputEvent> events;
    };

    Header header;
    std::vector<Frame> frames;

    // On failure returns nothing and sets `error` to "file:line: what is wrong".
    static std::optional<Replay> Load(const std::filesystem::path& file, std::string& error);
    static std::optional<Replay> Parse(std::string_view text, const std::string& name, std::string& error);

    // The lines of the format, each with its line break.
    static std::string HeaderLine(const Header& header);
    static std::string FrameLine(std::int64_t frame, float frameTime);
    static std::string EventLine(const InputEvent& event);
};

} // namespace floorbound
