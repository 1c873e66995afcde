#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace floorbound {

// The identity of a content folder: the SHA-256 (hex) of every regular file's path relative to the
// folder and its bytes, in path order, so that any edit, addition, removal or rename changes it.
// Nothing, with `error` set, when the folder or a file in it cannot be read.
std::optional<std::string> HashContentFolder(const std::filesystem::path& folder, std::string& error);

} // namespace floorbound
