#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace floorbound {

// An object template as loaded from content: its name, the file it came from and the parsed
// description of the object hierarchy. Owned by the content library.
struct Template {
    std::string name;
    std::string file;
    nlohmann::json description;
};

} // namespace floorbound
