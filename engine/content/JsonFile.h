#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace floorbound {

class ContentErrors;

// The deepest nesting of objects and arrays a content file may have; authored files stay far below it,
// and anything deeper would only cost stack in every later walk over the parsed value.
inline constexpr int maximumJsonDepth = 256;

// Reads a JSON file (comments allowed). False, with one error naming the file and, where it can, the
// field, when the path is not a regular file, cannot be read, does not parse, holds a number out of
// range, nests deeper than maximumJsonDepth or repeats a key within one object.
bool ReadJsonFile(const std::filesystem::path& file, const std::string& displayName, nlohmann::json& parsed,
                  ContentErrors& errors);

// The same for JSON text already in memory; `displayName` names it in errors.
bool ParseJsonText(const std::string& text, const std::string& displayName, nlohmann::json& parsed,
                   ContentErrors& errors);

} // namespace floorbound
