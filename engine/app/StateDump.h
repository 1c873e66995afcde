#pragma once

#include "engine/services/ServiceResult.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace floorbound {

class Scene;

// The state of a run as JSON: frames, time, unscaled time, scene name and object count, plus what the
// scene's state-dump listeners add.
nlohmann::json BuildStateDump(Scene& scene);
// Writes the dump (pretty-printed, keys sorted) to `file`.
ServiceResult WriteStateDump(Scene& scene, const std::filesystem::path& file);

// The dump as JSON lines, one a call, into a file truncated when the trace opens.
class StateTrace {
public:
    explicit StateTrace(const std::filesystem::path& file);
    // False (with the reason) when the file could not be opened or a line could not be written.
    ServiceResult Write(Scene& scene);

private:
    std::filesystem::path file;
    std::ofstream stream;
};

} // namespace floorbound
