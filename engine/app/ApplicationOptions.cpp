/*
 * Turns the argument list into an ApplicationOptions and builds the usage text. ParseCommandLine
 * walks the arguments once, checking each value as it is read, and then checks combinations of
 * flags on the finished options, so the order of flags on the command line does not decide whether
 * they fit together. Numbers and window sizes go through small helpers that accept a text only
 * when all of it parses. The first problem found ends the parse with a message in `error`. The
 * usage text is written by hand, so a new flag needs both a branch in the parser and a line there.
 */
#include "engine/app/ApplicationOptions.h"

#include <charconv>
#include <string>
#include <string_view>

namespace floorbound {

namespace {

// Succeeds only when the number takes up the whole text: "12" passes, while "12a", "", " 12" and
// "+12" fail. A number too large for the type fails as well. After a failure `value` may still
// have been written ("12a" leaves 12), so callers must go by the result.
template <class Number> bool ParseNumber(std::string_view text, Number& value) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The error code catches texts with no number and overflow; the pointer check catches trailing
    // characters, which from_chars itself does not treat as an error.
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// Large enough for any phone or monitor, small enough that a frame's buffers stay allocatable.
constexpr int largestWindowSide = 16384;

// "WIDTHxHEIGHT", each side 1..largestWindowSide.
bool ParseWindowSize(std::string_view text, glm::ivec2& size) {
    // Splits at the first lower-case x: "1080x2400" gives "1080" and "2400". In "10x20x30" the
    // second part is "20x30", which ParseNumber refuses because of the leftover text. An empty
    // side, as in "x2400", fails there too.
    const std::size_t separator = text.find('x');
    if (separator == std::string_view::npos) {
        return false;
    }
    const bool parsed =
        ParseNumber(text.substr(0, separator), size.x) && ParseNumber(text.substr(separator + 1), size.y);
    // The sides are signed, so "-5x100" parses and is turned down only by this range check.
    return parsed && size.x >= 1 && size.y >= 1 && size.x <= largestWindowSide && size.y <= largestWindowSide;
}

} // namespace

// Fills `options` as it goes, so after a false result some fields may already hold new values. A
// flag given twice keeps its last value.
bool ParseCommandLine(int argc, const char* const* argv, ApplicationOptions& options, std::string& error) {
    // Needed because `botRandomUpgrades` is false both by default and after "--bot-upgrades
    // preferences"; the check after the loop could not tell from it that the flag was given.
    bool botUpgradesGiven = false;
    for (int index = 1; index < argc; ++index) {
        const std::string_view flag = argv[index];
        // Takes the argument after the flag and moves `index` onto it, so the loop does not read
        // it again as a flag. The argument is taken whatever it looks like: in "--seed --bot" the
        // text "--bot" is the seed's value and then fails as a number.
        const auto value = [&](std::string_view& text) {
            if (index + 1 >= argc) {
                error = std::string(flag) + " needs a value";
                return false;
            }
            text = argv[++index];
            return true;
        };
        // An empty path would quietly mean the default (or the current folder): refused instead.
        const auto path = [&](std::filesystem::path& target) {
            std::string_view text;
            if (!value(text)) {
                return false;
            }
            if (text.empty()) {
                error = std::string(flag) + " needs a path, not an empty text";
                return false;
            }
            target = text;
            return true;
        };
        std::string_view text;
        if (flag == "--help" || flag == "-h") {
            // Only noted here; parsing goes on, so a bad flag after --help still makes the whole
            // parse fail.
            options.help = true;
        } else if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--window-size") {
            // Parsed into a local, since ParseWindowSize can fill one side before it fails on the
            // other; the option is set only from a complete size.
            glm::ivec2 size(0);
            if (!value(text)) {
                return false;
            }
            if (!ParseWindowSize(text, size)) {
                error = "--window-size takes WIDTHxHEIGHT in pixels, such as 1080x2400, each side 1 to " +
                        std::to_string(largestWindowSide);
                return false;
            }
            options.windowSize = size;
        } else if (flag == "--frames") {
            std::int64_t frames = 0;
            if (!value(text)) {
                return false;
            }
            // The type is signed, so "-1" parses and needs the range check. Zero is accepted here
            // and refused further down only together with --screenshot.
            if (!ParseNumber(text, frames) || frames < 0) {
                error = "--frames takes a whole number of frames, 0 or more";
                return false;
            }
            options.frames = frames;
        } else if (flag == "--seed") {
            if (!value(text)) {
                return false;
            }
            // The seed is unsigned, for which from_chars accepts no minus sign, so "-1" fails
            // without a range check.
            if (!ParseNumber(text, options.seed)) {
                error = "--seed takes a whole number, 0 or more";
                return false;
            }
        } else if (flag == "--data-dir") {
            if (!path(options.dataFolder)) {
                return false;
            }
        } else if (flag == "--content") {
            if (!path(options.contentFolder)) {
                return false;
            }
        } else if (flag == "--scene") {
            if (!path(options.sceneFile)) {
                return false;
            }
        } else if (flag == "--input-script") {
            if (!path(options.inputScript)) {
                return false;
            }
        } else if (flag == "--dump-state") {
            if (!path(options.dumpState)) {
                return false;
            }
        } else if (flag == "--trace-state") {
            if (!path(options.traceState)) {
                return false;
            }
        } else if (flag == "--screenshot") {
            if (!path(options.screenshot)) {
                return false;
            }
        } else if (flag == "--record") {
            if (!path(options.record)) {
                return false;
            }
        } else if (flag == "--replay") {
            if (!path(options.replay)) {
                return false;
            }
        } else if (flag == "--force") {
            options.force = true;
        } else if (flag == "--bot") {
            options.bot = true;
        } else if (flag == "--analytics-url") {
            if (!value(text)) {
                return false;
            }
            // Copied as given: the text is not checked as a URL here.
            options.analyticsUrl = std::string(text);
        } else if (flag == "--skip-tutorial") {
            options.skipTutorial = true;
        } else if (flag == "--audio-loopback") {
            options.audioLoopback = true;
        } else if (flag == "--cheats") {
            options.cheats = true;
        } else if (flag == "--bot-upgrades") {
            if (!value(text)) {
                return false;
            }
            if (text != "preferences" && text != "random") {
                error = "--bot-upgrades takes preferences or random";
                return false;
            }
            botUpgradesGiven = true;
            // Only the two accepted words reach this line, so anything other than "random" is
            // "preferences".
            options.botRandomUpgrades = text == "random";
        } else if (flag == "--runs") {
            int runs = 0;
            if (!value(text)) {
                return false;
            }
            if (!ParseNumber(text, runs) || runs < 1) {
                error = "--runs takes a whole number of runs, 1 or more";
                return false;
            }
            options.runs = runs;
        } else {
            // Flags are compared whole, so "--seed=5" and words without dashes also end up here; a
            // value has to be an argument of its own.
            error = "unknown flag " + std::string(flag) + " (see --help)";
            return false;
        }
    }
    // Read as a stream, a folder would be an empty script and the run would go on without its input.
    if (!options.inputScript.empty()) {
        std::error_code status;
        // The error_code overload reports trouble through `status` instead of throwing. A path
        // that does not exist gives false and passes this check.
        if (std::filesystem::is_directory(options.inputScript, status)) {
            error = "--input-script " + options.inputScript.string() + " is a folder, not a script file";
            return false;
        }
    }
    if (!options.replay.empty() && (options.bot || !options.inputScript.empty())) {
        error = "--replay plays the recorded input and cannot be used with --bot or --input-script";
        return false;
    }
    if (options.force && options.replay.empty()) {
        error = "--force replays a replay recorded on other content and needs --replay";
        return false;
    }
    // Tests whether a count was given, not its value; the loop has already made sure that it is at
    // least 1.
    if (options.runs && !options.bot) {
        error = "--runs counts the bot's runs and needs --bot";
        return false;
    }
    if (botUpgradesGiven && !options.bot) {
        error = "--bot-upgrades chooses how the bot takes upgrades and needs --bot";
        return false;
    }
    if (!options.screenshot.empty()) {
        if (options.headless) {
            error = "--screenshot needs a window and cannot be used with --headless";
            return false;
        }
        // The presence test has to come first, as `frames` may only be dereferenced when it holds
        // a value.
        if (options.frames && *options.frames == 0) {
            error = "--screenshot needs at least one frame";
            return false;
        }
        // A given count stays: with "--frames 120" it remains 120, without the flag it becomes 1.
        // Either way `frames` now holds a value, which makes StepsFixedFrameTime() true for a
        // screenshot run.
        options.frames = options.frames.value_or(1);
    }
    return true;
}

std::string CommandLineHelp(const std::string& program) {
    // Neighbouring literals join into one text, and a line ends only at \n, so a line split over
    // two literals still prints as one. Defaults and numbers quoted here are plain text: the seed,
    // the scene file, the 30-frame trace interval and the exit statuses have to be kept in step
    // with ApplicationOptions and Application::ExitStatus by hand.
    return "usage: " + program +
           " [flags]\n"
           "Plays Floorbound in a window, or headless with --headless.\n"
           "\n"
           "  --headless            run without a window, sound or GPU, at a fixed 60 frames a second\n"
           "  --window-size WxH     the window's size in pixels or, headless, the screen size that the\n"
           "                        cameras and the interface lay out for (default 540x960)\n"
           "  --frames N            stop after N frames (in a window, each then advances a fixed 1/60 s)\n"
           "  --seed N              seed of the shared random source (default 1)\n"
           "  --data-dir DIR        the player's data folder (default $XDG_DATA_HOME/floorbound,\n"
           "                        else ~/.local/share/floorbound)\n"
           "  --content DIR         the content folder (default: the one the game was built with)\n"
           "  --scene FILE          the scene to load, relative to the content folder (default scene.json)\n"
           "  --input-script FILE   timed input, one JSON object a line, e.g. {\"t\": 0.5, \"stick\": [0, "
           "1]};\n"
           "                        actions: stick, press, move, release, key, keyDown, keyUp, secondary,\n"
           "                        tap (a button's object path), cheat (a cheat button's label),\n"
           "                        background, quit\n"
           "  --dump-state FILE     write the game's state as JSON at exit\n"
           "  --trace-state FILE    write the game's state as one JSON line every 30 frames\n"
           "  --screenshot FILE     write the last frame as a PNG and exit (with --frames N, after N "
           "frames;\n"
           "                        default 1); frames then advance a fixed 1/60 s, as headless ones do\n"
           "  --bot                 the game plays itself, in the window or headless; headless, it\n"
           "                        prints one JSON line a run (floor, coins, causeOfDeath, duration)\n"
           "                        (in a window, the bot and input scripts step a fixed 1/60 s too, so\n"
           "                        a windowed run repeats the headless one with the same flags)\n"
           "  --runs N              with --bot: stop after N runs (default: play on)\n"
           "  --bot-upgrades HOW    with --bot: how it picks in-run upgrades: preferences (the rarest\n"
           "                        card, then its preferred titles; the default) or random (a card\n"
           "                        drawn from the seed, the same each time)\n"
           "  --skip-tutorial       ordinary floors at once, even on a fresh data folder (the tutorial\n"
           "                        is not marked done and comes back on a launch without the flag)\n"
           "  --analytics-url URL   post the analytics events to URL (in place of the content's setting)\n"
           "  --record FILE         write the session as a replay (JSON lines: the seed, the content's\n"
           "                        hash, the window size, and every frame's time and input)\n"
           "  --replay FILE         play a replay back, headless or in a window, to where it ends; its\n"
           "                        seed, window size, scene and tutorial choice replace the flags'\n"
           "  --force               with --replay: play it even when it was recorded on other content\n"
           "  --audio-loopback      mix the sound on a loopback device each frame (the state dump gives\n"
           "                        the level of the last frame's mix); for tests\n"
           "  --cheats              the development cheat menu (F10, or a long press in the top-left\n"
           "                        corner) in a release build; development builds always have it\n"
           "  --help                this text\n"
           "\n"
           "Keys: the mouse (press and drag) or a finger steers, as do the arrow keys, WASD and a game\n"
           "controller's left stick; Escape, or the controller's Start or Back, pauses and resumes a run "
           "and\n"
           "closes the pause menu's quit question. Development builds: F11 writes the session's replay and\n"
           "state into replays/ in the data folder, F12 crashes the game on purpose (it leaves the same).\n"
           "\n"
           "Exit status: 0 when the game ended normally, 2 when the content is broken, 64 for a bad command\n"
           "line, 1 for any other failure.\n";
}

} // namespace floorbound
