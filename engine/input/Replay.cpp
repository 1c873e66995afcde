/*
 * Turns JSON lines into a Replay and writes the same lines back out. Load fetches the text and
 * passes it to Parse, whose line callback takes the header first, then opens a frame at a "dt"
 * line and appends later input to the newest frame. The writers build one line per call and keep
 * no state, so their caller must put out the header first and each frame line ahead of that
 * frame's events. Reading and writing share the action table, which keeps key names and value
 * shapes matched in both directions.
 */
#include "engine/input/Replay.h"

#include "engine/input/InputLines.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string_view>

namespace floorbound {

namespace {

using Kind = InputEvent::Kind;

// What each action is called in a line and what its value holds.
enum class Value { position, name, flag };
// Ties a line's key to the event kind it produces and to the way its value is read and written.
struct Action {
    Kind kind;
    std::string_view name;
    Value value;
};
// Row order matters for press: EventLine takes the first row of a kind, so "press" must stay ahead
// of "tap". A new kind needs a row here to be both read and written; quit is handled apart from
// the table.
constexpr std::array<Action, 13> actions{{
    {Kind::press, "press", Value::position},
    {Kind::press, "tap", Value::name},
    {Kind::move, "move", Value::position},
    {Kind::release, "release", Value::flag},
    {Kind::secondaryDown, "secondaryDown", Value::flag},
    {Kind::secondaryUp, "secondaryUp", Value::flag},
    {Kind::keyDown, "keyDown", Value::name},
    {Kind::keyUp, "keyUp", Value::name},
    {Kind::stick, "stick", Value::position},
    {Kind::text, "text", Value::name},
    {Kind::cheat, "cheat", Value::name},
    {Kind::background, "background", Value::flag},
    {Kind::focus, "focus", Value::flag},
}};
constexpr std::string_view quitName = "quit";
// Keys of the format's lines that are not actions.
constexpr std::array<std::string_view, 3> frameKeys{"frame", "dt", "at"};

nlohmann::ordered_json Position(glm::vec2 position) {
    return nlohmann::ordered_json::array({position.x, position.y});
}

bool IsFormatKey(std::string_view key) {
    for (const std::string_view known : frameKeys) {
        if (key == known) {
            return true;
        }
    }
    return false;
}

// The pointer refers into the constant table, so it stays valid; null means the key is no action.
const Action* FindAction(std::string_view key) {
    for (const Action& action : actions) {
        if (action.name == key) {
            return &action;
        }
    }
    return nullptr;
}

// Expects an entry that contains "replay", which Parse checks beforehand; the iterator is used
// below without a test against the end. On failure the fields already read stay set in `header`.
bool ReadHeader(const nlohmann::json& entry, Replay::Header& header, std::string& error) {
    const auto version = entry.find("replay");
    if (!version->is_number_integer() || version->get<int>() != Replay::formatVersion) {
        error =
            "\"replay\" must be " + std::to_string(Replay::formatVersion) + ", the version this game reads";
        return false;
    }
    const auto seed = entry.find("seed");
    // JSON integers without a minus sign parse as unsigned, so 7 passes while -7 and 7.0 are
    // refused.
    if (seed == entry.end() || !seed->is_number_unsigned()) {
        error = "\"seed\" must be a whole number, 0 or more";
        return false;
    }
    header.seed = seed->get<std::uint64_t>();
    const auto content = entry.find("content");
    if (content == entry.end() || !content->is_string()) {
        error = "\"content\" must be the content's hash";
        return false;
    }
    header.contentHash = content->get<std::string>();
    glm::vec2 size{0, 0};
    const auto windowSize = entry.find("windowSize");
    if (windowSize == entry.end() || !ReadInputPosition(*windowSize, size) || size.x < 1 || size.y < 1) {
        error = "\"windowSize\" must be [width, height] in pixels";
        return false;
    }
    // Fractions are cut off, so 540.7 becomes 540; the check for at least 1 above keeps both sides
    // positive after that.
    header.windowSize = glm::ivec2(size);
    const auto startDate = entry.find("startDate");
    if (startDate == entry.end() || !startDate->is_number_integer()) {
        error = "\"startDate\" must be microseconds since 1970";
        return false;
    }
    header.startDate = startDate->get<std::int64_t>();
    // "scene" and "skipTutorial" may be left out, and then the defaults in Header stand.
    if (const auto scene = entry.find("scene"); scene != entry.end()) {
        if (!scene->is_string() || scene->get<std::string>().empty()) {
            error = "\"scene\" must be the scene's file";
            return false;
        }
        header.scene = scene->get<std::string>();
    }
    if (const auto skipTutorial = entry.find("skipTutorial"); skipTutorial != entry.end()) {
        if (!skipTutorial->is_boolean()) {
            error = "\"skipTutorial\" takes true or false";
            return false;
        }
        header.skipTutorial = skipTutorial->get<bool>();
    }
    return true;
}

// An input line: exactly one action. False with `error` set when there is none, more than one, or
// an action this reader does not know.
bool ReadEvent(const nlohmann::json& entry, std::optional<InputEvent>& event, std::string& error) {
    for (const auto& [key, value] : entry.items()) {
        if (IsFormatKey(key)) {
            continue;
        }
        // `event` doubles as the mark that an action was already found, so the caller has to pass
        // it in empty.
        if (event) {
            error = "one action a line";
            return false;
        }
        InputEvent read;
        if (key == quitName) {
            read.kind = Kind::quit;
            event = read;
            // The scan goes on after quit, so a second action on the same line is still refused.
            continue;
        }
        const Action* action = FindAction(key);
        if (!action) {
            error = "unknown action \"" + key + "\"";
            return false;
        }
        read.kind = action->kind;
        switch (action->value) {
        case Value::position:
            if (!ReadInputPosition(value, read.position)) {
                error = "\"" + key + "\" takes [x, y]";
                return false;
            }
            break;
        case Value::name:
            if (!ReadInputName(value, read.text, action->kind == Kind::text)) {
                error = "\"" + key + "\" takes a name";
                return false;
            }
            break;
        case Value::flag:
            if (!ReadInputFlag(value, read.flag)) {
                error = "\"" + key + "\" takes true or false";
                return false;
            }
            // Releases and button edges only ever happen; notifications carry which way they went.
            read.flag = (action->kind == Kind::background || action->kind == Kind::focus) && read.flag;
            break;
        }
        // A tap is a press with both a name and a position: the name came from its own value, the
        // position comes from the neighbouring "at", which the loop skips as a format key.
        if (key == "tap" && (!entry.contains("at") || !ReadInputPosition(entry["at"], read.position))) {
            error = "\"tap\" needs \"at\": [x, y], where the finger went down";
            return false;
        }
        event = read;
    }
    // Reached with only format keys on the line, for example {"at": [1, 2]}.
    if (!event) {
        error = "no action";
        return false;
    }
    return true;
}

} // namespace

std::optional<Replay> Replay::Load(const std::filesystem::path& file, std::string& error) {
    const std::optional<std::string> text = ReadInputFile(file, error);
    return text ? Parse(*text, file.string(), error) : std::nullopt;
}

std::optional<Replay> Replay::Parse(std::string_view text, const std::string& name, std::string& error) {
    Replay replay;
    bool headerRead = false;
    // `headerRead` and `replay` live outside the callback because they carry over from one line to
    // the next.
    const auto readLine = [&replay, &headerRead](const nlohmann::json& entry, int, std::string& message) {
        if (!headerRead) {
            if (!entry.contains("replay")) {
                message = "a replay starts with its header: {\"replay\": 1, \"seed\": ...}";
                return false;
            }
            headerRead = true;
            return ReadHeader(entry, replay.header, message);
        }
        // Notes are skipped before the frame check, so one may stand between the header and the
        // first frame.
        if (entry.contains("state")) {
            return true;
        }
        if (const auto frameTime = entry.find("dt"); frameTime != entry.end()) {
            if (!frameTime->is_number() || frameTime->get<double>() < 0) {
                message = "\"dt\" must be the frame's time in seconds, 0 or more";
                return false;
            }
            // The new frame becomes the target for the input lines that follow. The "frame" number
            // is not read; a frame's place in the vector is its order of arrival.
            replay.frames.push_back({frameTime->get<float>(), {}});
            return true;
        }
        if (replay.frames.empty()) {
            message = "input before the first frame line";
            return false;
        }
        std::optional<InputEvent> event;
        if (!ReadEvent(entry, event, message)) {
            return false;
        }
        // ReadEvent returns true only with an event set, so the dereference holds.
        replay.frames.back().events.push_back(std::move(*event));
        return true;
    };
    if (!ReadInputLines(text, name, readLine, error)) {
        return std::nullopt;
    }
    // Covers text that was read without error but gave the callback no line.
    if (!headerRead) {
        error = name + ": empty, not a replay";
        return std::nullopt;
    }
    return replay;
}

// ReadHeader refuses an empty scene and a window side below 1, so the header needs real values
// there to load again; the default windowSize of 0 by 0 does not.
std::string Replay::HeaderLine(const Header& header) {
    const nlohmann::ordered_json line{
        {"replay", formatVersion},
        {"seed", header.seed},
        {"content", header.contentHash},
        {"windowSize", nlohmann::ordered_json::array({header.windowSize.x, header.windowSize.y})},
        {"startDate", header.startDate},
        {"scene", header.scene},
        {"skipTutorial", header.skipTutorial},
    };
    return line.dump() + "\n";
}

std::string Replay::FrameLine(std::int64_t frame, float frameTime) {
    // A float widened to double prints with enough digits to read back as the same float.
    return nlohmann::ordered_json{{"frame", frame}, {"dt", static_cast<double>(frameTime)}}.dump() + "\n";
}

std::string Replay::EventLine(const InputEvent& event) {
    // The ordered type keeps keys as inserted, which puts "tap" ahead of "at" in the output.
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    if (event.kind == Kind::quit) {
        line[std::string(quitName)] = true;
        return line.dump() + "\n";
    }
    // Text is what tells a tap from a plain press: with "Canvas/Menu/Play" it becomes a "tap"
    // line, with no text it falls through to the table and becomes "press".
    if (event.kind == Kind::press && !event.text.empty()) {
        line["tap"] = event.text;
        line["at"] = Position(event.position);
        return line.dump() + "\n";
    }
    for (const Action& action : actions) {
        if (action.kind != event.kind) {
            continue;
        }
        const std::string key(action.name);
        switch (action.value) {
        case Value::position:
            line[key] = Position(event.position);
            break;
        case Value::name:
            line[key] = event.text;
            break;
        case Value::flag:
            // Only background and focus have a meaningful flag. A release whose flag is false is
            // still written as {"release": true}, and ReadEvent sets the flag back to false.
            line[key] = (event.kind == Kind::background || event.kind == Kind::focus) ? event.flag : true;
            break;
        }
        break;
    }
    return line.dump() + "\n";
}

} // namespace floorbound
