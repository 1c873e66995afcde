/*
 * Gathers facts about the build and the machine while an AppInfo is constructed; the results then
 * stay in its members. The device identifier takes the longest path: AppPaths creates the data
 * folder, a stored identifier is read back and checked, and a missing or malformed one is replaced
 * by fresh random digits written through a temporary file. Trouble on that path is logged and
 * still yields an identifier. The install mode comes from where the executable lies, and the
 * device model falls back to the processor architecture.
 */
#include "engine/services/AppInfo.h"

#include "engine/core/EngineLog.h"
#include "engine/services/AppPaths.h"

#include <fcntl.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <system_error>

namespace floorbound {

namespace {

constexpr std::string_view deviceIdentifierFileName = "device-id";
constexpr std::size_t deviceIdentifierLength = 32;

std::string Trimmed(std::string_view text) {
    constexpr std::string_view whitespace = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(whitespace);
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(whitespace);
    // Both positions are inclusive, hence the + 1: " ab\n" gives first 1 and last 2, so two
    // characters are kept.
    return std::string(text.substr(first, last - first + 1));
}

// Accepts exactly the form NewDeviceIdentifier produces, so a truncated or uppercase value is
// rejected and KeptDeviceIdentifier replaces it.
bool IsDeviceIdentifier(std::string_view text) {
    return text.size() == deviceIdentifierLength && std::all_of(text.begin(), text.end(), [](char character) {
               return (character >= '0' && character <= '9') || (character >= 'a' && character <= 'f');
           });
}

std::string NewDeviceIdentifier() {
    std::random_device source;
    // Both bounds are inclusive, so each draw is a valid index into the 16 digits; 32 draws of 4
    // bits make 128 bits.
    std::uniform_int_distribution<int> digit(0, 15);
    std::string identifier;
    for (std::size_t index = 0; index < deviceIdentifierLength; ++index) {
        identifier += "0123456789abcdef"[digit(source)];
    }
    return identifier;
}

// A file that cannot be opened yields an empty string, the same as a blank first line.
std::string ReadFirstLine(const std::filesystem::path& file) {
    std::ifstream stream(file);
    std::string line;
    std::getline(stream, line);
    return line;
}

// Writes the whole text under a temporary name, flushes it to the disk and renames it into place, so a crash
// leaves either no file or a complete one.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view text, std::string& error) {
    // The temporary file sits beside the target because a rename is atomic only within one file
    // system; the process id keeps two running copies apart.
    std::filesystem::path temporary = file;
    temporary += ".tmp-" + std::to_string(getpid());
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        error = std::strerror(errno);
        return false;
    }
    // The flush must succeed before the rename, or a crash could leave the final name on content
    // that never reached the disk.
    const bool written = ::write(descriptor, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                         ::fsync(descriptor) == 0;
    // errno is read before close, which may overwrite it.
    if (!written) {
        error = std::strerror(errno);
    }
    ::close(descriptor);
    std::error_code renameError;
    if (written) {
        std::filesystem::rename(temporary, file, renameError);
    }
    if (!written || renameError) {
        if (renameError) {
            error = renameError.message();
        }
        std::filesystem::remove(temporary, renameError);
        return false;
    }
    return true;
}

std::string KeptDeviceIdentifier(const AppPaths& paths) {
    const ServiceResult folder = paths.CreateDataFolder();
    if (!folder) {
        EngineLog::Write(LogLevel::warning, "the device identifier cannot be kept (" + folder.Error() +
                                                "); this run uses a new one");
        return NewDeviceIdentifier();
    }
    const std::filesystem::path file = paths.DataFolder() / deviceIdentifierFileName;
    std::error_code error;
    if (std::filesystem::exists(file, error)) {
        const std::string stored = Trimmed(ReadFirstLine(file));
        if (IsDeviceIdentifier(stored)) {
            return stored;
        }
        EngineLog::Write(LogLevel::warning, "the device identifier in " + file.string() +
                                                " is unreadable; it is replaced by a new one");
    }
    std::string identifier = NewDeviceIdentifier();
    std::string writeError;
    // A failed write does not discard the identifier: it is still returned and serves until the
    // process ends.
    if (!WriteFileAtomically(file, identifier + "\n", writeError)) {
        EngineLog::Write(LogLevel::warning, "could not write the device identifier to " + file.string() +
                                                " (" + writeError + "); this run uses a new one");
    }
    return identifier;
}

} // namespace

AppInfo::AppInfo(const AppPaths& paths)
    : version(FLOORBOUND_VERSION), productName("Floorbound"), deviceIdentifier(KeptDeviceIdentifier(paths)) {
#ifdef FLOORBOUND_DEVELOPMENT
    developmentBuild = true;
#endif
    std::error_code error;
    // If the link cannot be read the path is empty, and InstallModeFor then answers "installed".
    installMode = InstallModeFor(std::filesystem::read_symlink("/proc/self/exe", error));

    utsname system{};
    std::string machine = "unknown";
    if (uname(&system) == 0) {
        operatingSystem = std::string(system.sysname) + " " + system.release;
        machine = system.machine;
    } else {
        operatingSystem = "unknown";
    }
    deviceModel = DeviceModelFor("/sys/devices/virtual/dmi/id/product_name", machine);
}

std::string AppInfo::InstallModeFor(const std::filesystem::path& executable) {
    // Walking up a relative path would end at an empty folder, and the cache file would then be
    // looked up in the working directory.
    if (!executable.is_absolute()) {
        return "installed";
    }
    std::error_code error;
    for (std::filesystem::path folder = executable.parent_path();; folder = folder.parent_path()) {
        if (std::filesystem::exists(folder / "CMakeCache.txt", error)) {
            return "developer";
        }
        // The root is its own parent, which ends the walk. For /work/build/bin/game the folders
        // tried are /work/build/bin, /work/build, /work and /, stopping at the first that holds
        // the cache file.
        if (folder == folder.parent_path()) {
            return "installed";
        }
    }
}

std::string AppInfo::DeviceModelFor(const std::filesystem::path& productNameFile, std::string_view machine) {
    std::string model = Trimmed(ReadFirstLine(productNameFile));
    return model.empty() ? std::string(machine) : model;
}

} // namespace floorbound
