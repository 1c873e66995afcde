#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace floorbound {

class AppPaths;

// What the game knows about itself and the device it runs on, gathered once at construction.
class AppInfo {
public:
    // Reads the device identifier from the data folder of paths, creating the folder and the identifier on
    // first use; when it cannot be kept there, a new identifier serves this run only and the engine log says
    // why.
    explicit AppInfo(const AppPaths& paths);

    // The build's version ("major.minor.patch").
    const std::string& Version() const { return version; }
    // "Floorbound".
    const std::string& ProductName() const { return productName; }
    // "developer" or "installed": see InstallModeFor.
    const std::string& InstallMode() const { return installMode; }
    // The kernel's name and release, e.g. "Linux 6.1.0-18-amd64".
    const std::string& OperatingSystem() const { return operatingSystem; }
    // The machine's product name when the firmware reports one, else its processor architecture.
    const std::string& DeviceModel() const { return deviceModel; }
    // 32 lowercase hexadecimal digits, random once per data folder and the same at every later start. It is
    // not derived from the hardware, so it tells nothing about the machine.
    const std::string& DeviceIdentifier() const { return deviceIdentifier; }
    // Whether this is a development build (all log levels write, development tools are on).
    bool IsDevelopmentBuild() const { return developmentBuild; }

    // "developer" when executable lies inside a CMake build folder (a folder above it holds CMakeCache.txt),
    // "installed" otherwise (including when executable is empty or relative).
    static std::string InstallModeFor(const std::filesystem::path& executable);
    // The first line of productNameFile, trimmed, when it is readable and not blank; otherwise machine.
    static std::string DeviceModelFor(const std::filesystem::path& productNameFile, std::string_view machine);

private:
    std::string version;
    std::string productName;
    std::string installMode;
    std::string operatingSystem;
    std::string deviceModel;
    std::string deviceIdentifier;
    bool developmentBuild = false;
};

} // namespace floorbound
