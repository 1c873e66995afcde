#include "engine/input/InputScript.h"

#include "engine/core/EngineLog.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace floorbound {

namespace {

bool ReadPosition(const nlohmann::json& value, glm::vec2& position) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        return false;
    }
    position = {value[0].get<float>(), value[1].get<float>()};
    return true;
}

} // namespace

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream stream(file);
    if (!stream) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    text << stream.rdbuf();
    return Parse(text.str(), file.string(), error);
}

std::optional<InputScript> InputScript::Parse(std::string_view text, const std::string& name,
                                              std::string& error) {
    InputScript script;
    script.name = name;
    std::istringstream lines{std::string(text)};
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        const auto fail = [&](const std::string& message) {
            error = name + ":" + std::to_string(lineNumber) + ": " + message;
            return std::nullopt;
        };
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') {
            continue;
        }
        const nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
        if (entry.is_discarded() || !entry.is_object()) {
            return fail("expected one JSON object");
        }
        const auto time = entry.find("t");
        if (time == entry.end() || !time->is_number() || time->get<double>() < 0) {
            return fail("\"t\" must be a time in seconds, 0 or more");
        }
        Step step;
        step.time = time->get<double>();
        step.line = lineNumber;
        for (const auto& [key, value] : entry.items()) {
            if (key == "t") {
                continue;
            }
            if (!step.kind.empty()) {
                return fail("one action a line");
            }
            step.kind = key;
            if (key == "stick" || key == "press" || key == "move") {
                if (!ReadPosition(value, step.position)) {
                    return fail("\"" + key + "\" takes [x, y]");
                }
            } else if (key == "key" || key == "keyDown" || key == "keyUp") {
                if (!value.is_string() || value.get<std::string>().empty()) {
                    return fail("\"" + key + "\" takes a key name");
                }
                step.key = value.get<std::string>();
            } else if (key == "tap") {
                if (!value.is_string() || value.get<std::string>().empty()) {
                    return fail("\"tap\" takes the path of a button's object");
                }
                step.key = value.get<std::string>();
            } else if (key == "cheat") {
                if (!value.is_string() || value.get<std::string>().empty()) {
                    return fail("\"cheat\" takes the label of a cheat button");
                }
                step.key = value.get<std::string>();
            } else if (key == "release" || key == "secondary" || key == "background" || key == "quit") {
                if (!value.is_boolean()) {
                    return fail("\"" + key + "\" takes true or false");
                }
                step.flag = value.get<bool>();
            } else {
                return fail("unknown action \"" + key + "\"");
            }
        }
        if (step.kind.empty()) {
            return fail("no action");
        }
        script.steps.push_back(std::move(step));
    }
    std::stable_sort(script.steps.begin(), script.steps.end(),
                     [](const Step& a, const Step& b) { return a.time < b.time; });
    return script;
}

InputScript::Notifications InputScript::Apply(double time, Input& input, const TapResolver& resolveTap) {
    Notifications notifications;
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
        const Step& step = steps[next++];
        if (step.kind == "stick") {
            input.SetStick(step.position);
        } else if (step.kind == "press") {
            input.PressPointer(step.position);
        } else if (step.kind == "move") {
            input.MovePointer(step.position);
        } else if (step.kind == "release") {
            if (step.flag) {
                input.ReleasePointer();
            }
        } else if (step.kind == "key") {
            input.PressKey(step.key);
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
            notifications.background.push_back(step.flag);
        } else if (step.kind == "quit") {
            notifications.quit = notifications.quit || step.flag;
        }
    }
    return notifications;
}

void InputScript::Tap(const Step& step, Input& input, const TapResolver& resolveTap) {
    std::string error = "taps need a scene with an interface";
    const std::optional<glm::vec2> point = resolveTap ? resolveTap(step.key, error) : std::nullopt;
    if (!point) {
        EngineLog::Write(LogLevel::error, name + ":" + std::to_string(step.line) + ": cannot tap \"" +
                                              step.key + "\": " + error);
        return;
    }
    input.PressPointer(*point, step.key);
    pendingReleases.push_back(step);
}

} // namespace floorbound
