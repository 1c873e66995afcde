#pragma once

#include "engine/services/ServiceResult.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace floorbound {

class Scene;

// The state of a run as JSON: frames, time, unscaled time, scene name and object count, plus what the
// scene's state-dump listeners add.
nlohmann::json BuildStateDump(Scene& scene);
// Writes the dump (pretty-printed, keys sorted) to `file`.
ServiceResult WriteStateDump(Scene& scene, const std::filesystem::path& file);

} // namespace floorbound
