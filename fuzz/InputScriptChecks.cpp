#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "fuzz/FuzzChecks.h"
#include "fuzz/LogWatch.h"

namespace floorbound::fuzzing {

std::optional<std::string> CheckInputScript(std::span<const std::uint8_t> input) {
    const std::string text(input.begin(), input.end());
    std::string error;
    std::optional<InputScript> script = InputScript::Parse(text, "fuzzed", error);
    if (!script) {
        if (error.rfind("fuzzed:", 0) != 0) {
            return "a refused script's error does not name the file and line: " + error;
        }
        return std::nullopt;
    }
    // Plays it at a few frame times past the end, as a run would (taps have no scene to land in).
    LogWatch quiet;
    Input player;
    for (double time : {0.0, 0.5, 1.0, 1e3, 1e9, 1e300}) {
        player.BeginFrame();
        script->Apply(time, player);
    }
    return std::nullopt;
}

} // namespace floorbound::fuzzing
