#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace floorbound {

// How the game was asked to run, from its command line.
struct ApplicationOptions {
    bool headless = false;
    // Pixels: the window's size when it opens; headless, the screen size the game lays out for.
    // Without it, the window opens at its default size and headless runs use the render default.
    std::optional<glm::ivec2> windowSize;
    std::optional<std::int64_t> frames;
    std::uint64_t seed = 1;
    std::filesystem::path dataFolder;
    std::filesystem::path contentFolder;
    std::filesystem::path sceneFile = "scene.json";
    std::filesystem::path inputScript;
    std::filesystem::path dumpState;
    // The state as one JSON line every traceInterval frames, for tests that check a whole run.
    std::filesystem::path traceState;
    static constexpr int traceInterval = 30;
    // A PNG of the last frame, written before the run ends; needs a window.
    std::filesystem::path screenshot;
    // The game plays itself; with `runs`, it stops after that many runs.
    bool bot = false;
    std::optional<int> runs;
    // The bot takes a random card of each upgrade offer (drawn from the seed) instead of its preferred one.
    bool botRandomUpgrades = false;
    // Ordinary floors at once: the game's first-time tutorial is not started (nor marked done).
    bool skipTutorial = false;
    // Where the game's analytics post their events, in place of the content's setting.
    std::string analyticsUrl;
    // The session's replay is written to `record`; `replay` plays one back in place of the clock and
    // the devices (and of --seed, --window-size, --scene and --skip-tutorial, which it sets itself).
    std::filesystem::path record;
    std::filesystem::path replay;
    // A replay recorded on other content plays all the same.
    bool force = false;
    // Microseconds since 1970: the date the session's clock starts from; now when not set.
    std::optional<std::int64_t> startDate;
    // Sound is mixed on a loopback device, one frame's worth at a time, instead of the null or the
    // default device: tests that listen to what the game plays.
    bool audioLoopback = false;
    // The development cheat menu in a release build (development builds always have it).
    bool cheats = false;
    bool help = false;

    // Frames advance a fixed 1/60 s instead of the real time between them: headless, and in a window
    // when the input is not a person's (an input script, the bot) or the run is counted in frames
    // (--frames, --screenshot). Such a run repeats the headless run with the same flags exactly.
    // A replay steps the frame times it recorded instead.
    bool StepsFixedFrameTime() const { return headless || bot || !inputScript.empty() || frames.has_value(); }
};

// Parses the command line; false with `error` set for an unknown flag, a bad value or flags that do
// not go together. A screenshot without --frames takes the first frame.
bool ParseCommandLine(int argc, const char* const* argv, ApplicationOptions& options, std::string& error);
// The text --help prints.
std::string CommandLineHelp(const std::string& program);

} // namespace floorbound
