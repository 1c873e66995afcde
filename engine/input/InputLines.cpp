/*
 * Splits text into lines, parses them as JSON and hands each object to a callback, stopping at the
 * first line that fails. The small readers below check a value's JSON type before converting it,
 * since nlohmann's get throws on a mismatch.
 */
#include "engine/input/InputLines.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace floorbound {

bool ReadInputLines(
    std::string_view text, const std::string& name,
    const std::function<bool(const nlohmann::json& entry, int line, std::string& message)>& readLine,
    std::string& error) {
    std::istringstream lines{std::string(text)};
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        // Counting "\r" as blank lets empty lines with Windows line endings be skipped; "#" may be
        // indented.
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') {
            continue;
        }
        // With exceptions turned off, malformed text yields a discarded value, tested below.
        const nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
        // Stays as the reason when the line is no object, because `readLine` is then not called.
        std::string message = "expected one JSON object";
        if (entry.is_discarded() || !entry.is_object() || !readLine(entry, lineNumber, message)) {
            error = name + ":" + std::to_string(lineNumber) + ": " + message;
            return false;
        }
    }
    return true;
}

std::optional<std::string> ReadInputFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream stream(file);
    if (!stream) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    // An empty file yields an empty string, not a failure.
    text << stream.rdbuf();
    return text.str();
}

bool ReadInputPosition(const nlohmann::json& value, glm::vec2& position) {
    // The size is checked before the elements are indexed.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        return false;
    }
    position = {value[0].get<float>(), value[1].get<float>()};
    return true;
}

bool ReadInputName(const nlohmann::json& value, std::string& name, bool emptyAllowed) {
    if (!value.is_string() || (!emptyAllowed && value.get_ref<const std::string&>().empty())) {
        return false;
    }
    name = value.get<std::string>();
    return true;
}

bool ReadInputFlag(const nlohmann::json& value, bool& flag) {
    if (!value.is_boolean()) {
        return false;
    }
    flag = value.get<bool>();
    return true;
}

} // namespace floorbound
