/*
 * Works out one data folder at construction, from the environment or from a given path, and
 * derives the other locations from it. An empty folder stands for "none found": PreferencesFile
 * passes it on as an empty path and CreateDataFolder turns it into a failure. Only
 * CreateDataFolder touches the disk to create something.
 */
#include "engine/services/AppPaths.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace floorbound {

namespace {

constexpr const char* productFolderName = "floorbound";

// An environment variable as an absolute folder; empty when unset, empty or relative (a relative value is
// ignored rather than resolved, so the folder never depends on where the game was started from).
std::filesystem::path AbsoluteFolderFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) {
        return {};
    }
    std::filesystem::path folder(value);
    // An empty value is not absolute either, so this test covers it too.
    if (!folder.is_absolute()) {
        return {};
    }
    return folder;
}

} // namespace

AppPaths::AppPaths() : dataFolder(DefaultDataFolder()) {}

AppPaths::AppPaths(const std::filesystem::path& folder) {
    if (folder.empty()) {
        return;
    }
    std::error_code error;
    // Normalising is purely textual and the folder need not exist: "a/../data" started from /work
    // becomes /work/data.
    dataFolder = std::filesystem::absolute(folder, error).lexically_normal();
    if (error) {
        dataFolder = folder.lexically_normal();
    }
}

// XDG_DATA_HOME=/data gives /data/floorbound; without it, HOME=/home/player gives
// /home/player/.local/share/floorbound.
std::filesystem::path AppPaths::DefaultDataFolder() {
    const std::filesystem::path dataHome = AbsoluteFolderFromEnvironment("XDG_DATA_HOME");
    if (!dataHome.empty()) {
        return (dataHome / productFolderName).lexically_normal();
    }
    const std::filesystem::path home = AbsoluteFolderFromEnvironment("HOME");
    if (!home.empty()) {
        return (home / ".local" / "share" / productFolderName).lexically_normal();
    }
    return {};
}

std::filesystem::path AppPaths::PreferencesFile() const {
    // Appending to an empty folder would give a relative name that lands in the working directory.
    if (dataFolder.empty()) {
        return {};
    }
    return dataFolder / "preferences.db";
}

ServiceResult AppPaths::CreateDataFolder() const {
    if (dataFolder.empty()) {
        return ServiceResult::Failure(
            "there is no data folder: neither XDG_DATA_HOME nor HOME names an absolute "
            "folder; pass --data-dir to choose one");
    }
    std::error_code error;
    std::filesystem::create_directories(dataFolder, error);
    if (!error) {
        // A plain file of that name must not pass for the folder, so the type is checked and a
        // mismatch joins the error path below.
        const bool isFolder = std::filesystem::is_directory(dataFolder, error);
        if (!error && !isFolder) {
            error = std::make_error_code(std::errc::not_a_directory);
        }
    }
    if (error) {
        return ServiceResult::Failure("could not create the data folder " + dataFolder.string() + ": " +
                                      error.message());
    }
    return ServiceResult::Success();
}

} // namespace floorbound
