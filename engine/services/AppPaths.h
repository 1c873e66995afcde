#pragma once

#include "engine/services/ServiceResult.h"

#include <filesystem>

namespace floorbound {

// Where the player's data lives: the data folder and the files inside it.
class AppPaths {
public:
    // Uses DefaultDataFolder(); DataFolder() is empty when the environment names no absolute folder.
    AppPaths();
    // Uses dataFolder instead (the executable's --data-dir); a relative folder is resolved against the
    // working directory now, so a later change of directory does not move it.
    explicit AppPaths(const std::filesystem::path& dataFolder);

    // $XDG_DATA_HOME/floorbound when XDG_DATA_HOME is set and absolute, else $HOME/.local/share/floorbound
    // when HOME is absolute, else an empty path. Reads the environment at every call; creates nothing.
    static std::filesystem::path DefaultDataFolder();

    // The absolute data folder, or empty when none could be determined; it may not exist yet.
    const std::filesystem::path& DataFolder() const { return dataFolder; }
    // The preferences store file inside the data folder.
    std::filesystem::path PreferencesFile() const;

    // Creates the data folder and its parents when missing; cheap when it exists. Call it before the first
    // write into the folder; a failure names the folder and the reason.
    ServiceResult CreateDataFolder() const;

private:
    std::filesystem::path dataFolder;
};

} // namespace floorbound
