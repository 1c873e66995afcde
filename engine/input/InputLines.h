#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace floorbound {

// The line format input scripts and replays share: one JSON object a line; blank lines and lines
// starting with # are left out. Calls `readLine` with each object and its line number, in order; it
// returns false with `message` set to stop. False with `error` set to "name:line: what is wrong" when a line
// is no JSON object or `readLine` stops.
bool ReadInputLines(
    std::string_view text, const std::string& name,
    const std::function<bool(const nlohmann::json& entry, int line, std::string& message)>& readLine,
    std::string& error);
// The whole file; nothing, with `error` set to "file: cannot be read", when it cannot be read.
std::optional<std::string> ReadInputFile(const std::filesystem::path& file, std::string& error);

// The values of the lines' actions: a pixel position [x, y], a name (text, not empty unless
// `emptyAllowed`), a flag (true or false). False, leaving the value alone, when `value` is not one.
bool ReadInputPosition(const nlohmann::json& value, glm::vec2& position);
bool ReadInputName(const nlohmann::json& value, std::string& name, bool emptyAllowed = false);
bool ReadInputFlag(const nlohmann::json& value, bool& flag);

} // namespace floorbound
