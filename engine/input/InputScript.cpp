/*
 * Parses a script into steps sorted by time, then plays them into an Input as time passes. One bad
 * line rejects the whole script, while a tap that fails during play is only logged. Apply moves a
 * cursor forward through the steps, so each is applied once. Key, secondary and tap steps press in
 * one call and wait in pendingReleases for the next, so Apply should run once a frame, after
 * Input::BeginFrame has cleared the old edges.
 */
#include "engine/input/InputScript.h"

#include "engine/core/EngineLog.h"
#include "engine/input/InputLines.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace floorbound {

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file, std::string& error) {
    const std::optional<std::string> text = ReadInputFile(file, error);
    return text ? Parse(*text, file.string(), error) : std::nullopt;
}

std::optional<InputScript> InputScript::Parse(std::string_view text, const std::string& name,
                                              std::string& error) {
    InputScript script;
    script.name = name;
    // Appends to the local script by reference; if a later line fails, the steps gathered so far
    // are discarded with it.
    const auto readLine = [&script](const nlohmann::json& entry, int line, std::string& message) {
        const auto fail = [&message](std::string why) {
            message = std::move(why);
            return false;
        };
        const auto time = entry.find("t");
        if (time == entry.end() || !time->is_number() || time->get<double>() < 0) {
            return fail("\"t\" must be a time in seconds, 0 or more");
        }
        Step step;
        step.time = time->get<double>();
        step.line = line;
        for (const auto& [key, value] : entry.items()) {
            if (key == "t") {
                continue;
            }
            // The kind doubles as the mark that an action was found. A line with both "press" and
            // "quit" fails at the second key, and so does a known action beside an unknown key.
            if (!step.kind.empty()) {
                return fail("one action a line");
            }
            step.kind = key;
            if (key == "stick" || key == "press" || key == "move") {
                if (!ReadInputPosition(value, step.position)) {
                    return fail("\"" + key + "\" takes [x, y]");
                }
            } else if (key == "key" || key == "keyDown" || key == "keyUp") {
                if (!ReadInputName(value, step.key)) {
                    return fail("\"" + key + "\" takes a key name");
                }
            } else if (key == "tap") {
                if (!ReadInputName(value, step.key)) {
                    return fail("\"tap\" takes the path of a button's object");
                }
            } else if (key == "cheat") {
                if (!ReadInputName(value, step.key)) {
                    return fail("\"cheat\" takes the label of a cheat button");
                }
            } else if (key == "release" || key == "secondary" || key == "background" || key == "quit") {
                if (!ReadInputFlag(value, step.flag)) {
                    return fail("\"" + key + "\" takes true or false");
                }
            } else {
                return fail("unknown action \"" + key + "\"");
            }
        }
        if (step.kind.empty()) {
            return fail("no action");
        }
        script.steps.push_back(std::move(step));
        return true;
    };
    if (!ReadInputLines(text, name, readLine, error)) {
        return std::nullopt;
    }
    // Lines may be written in any order of time. The sort is stable so that steps with equal times
    // keep their script order, as with a "move" and then a "press" both at 1.0.
    std::stable_sort(script.steps.begin(), script.steps.end(),
                     [](const Step& a, const Step& b) { return a.time < b.time; });
    return script;
}

InputScript::Notifications InputScript::Apply(double time, Input& input, const TapResolver& resolveTap) {
    Notifications notifications;
    // Releases come before new steps. Otherwise a tap due on the frame after another tap would
    // find the pointer still held, get no down edge, and be let go in the same call.
    for (const Step& release : pendingReleases) {
        if (release.kind == "key") {
            input.ReleaseKey(release.key);
        } else if (release.kind == "secondary") {
            input.ReleaseSecondary();
        } else if (release.kind == "tap") {
            input.ReleasePointer();
        }
    }
    pendingReleases.clear();
    // A small tolerance: frame times are sums of floats, script times are decimal.
    while (next < steps.size() && steps[next].time <= time + 1e-6) {
        // One call catches up on everything due: if the time goes from 1.0 to 2.0, steps at 1.2
        // and 1.5 both run now, in order.
        const Step& step = steps[next++];
        if (step.kind == "stick") {
            input.SetStick(step.position);
        } else if (step.kind == "press") {
            input.PressPointer(step.position);
        } else if (step.kind == "move") {
            input.MovePointer(step.position);
        } else if (step.kind == "release") {
            // A false flag is accepted by the parser but does nothing here.
            if (step.flag) {
                input.ReleasePointer();
            }
        } else if (step.kind == "key") {
            input.PressKey(step.key);
            // The whole step is kept, since its kind selects what the next call releases and its
            // key names the key.
            pendingReleases.push_back(step);
        } else if (step.kind == "keyDown") {
            input.PressKey(step.key);
        } else if (step.kind == "keyUp") {
            input.ReleaseKey(step.key);
        } else if (step.kind == "secondary") {
            if (step.flag) {
                input.PressSecondary();
                pendingReleases.push_back(step);
            }
        } else if (step.kind == "tap") {
            Tap(step, input, resolveTap);
        } else if (step.kind == "cheat") {
            input.PressCheat(step.key);
        } else if (step.kind == "background") {
            // Each change is kept in order, so going to the background and returning within one
            // call reports true, then false.
            notifications.background.push_back(step.flag);
        } else if (step.kind == "quit") {
            // Once a step asks to quit, a later "quit": false in the same call does not cancel it.
            notifications.quit = notifications.quit || step.flag;
        }
    }
    return notifications;
}

void InputScript::Tap(const Step& step, Input& input, const TapResolver& resolveTap) {
    // This text is logged when no resolver was given; a resolver that fails is expected to replace
    // it with its own reason.
    std::string error = "taps need a scene with an interface";
    const std::optional<glm::vec2> point = resolveTap ? resolveTap(step.key, error) : std::nullopt;
    if (!point) {
        EngineLog::Write(LogLevel::error, name + ":" + std::to_string(step.line) + ": cannot tap \"" +
                                              step.key + "\": " + error);
        // Nothing is queued for release, so a failed tap cannot let go of a pointer that another
        // step holds down.
        return;
    }
    // The path goes along with the press so that a recording keeps which button was aimed at, not
    // just the pixel.
    input.PressPointer(*point, step.key);
    pendingReleases.push_back(step);
}

} // namespace floorbound
