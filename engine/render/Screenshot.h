#pragma once

#include <glm/glm.hpp>

#include <filesystem>
#include <string>

namespace floorbound {

// Writes the frame drawn so far (the back buffer, before it is shown) of the current context as an
// RGB PNG of `size` drawable pixels. False with `error` set when the file cannot be written.
bool WriteScreenshot(const std::filesystem::path& file, glm::ivec2 size, std::string& error);

} // namespace floorbound
