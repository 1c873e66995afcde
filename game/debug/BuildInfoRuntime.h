#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace floorbound {

// When, from which branch and commit this build was made: settings the build writes into its own
// folder (never into the content, never committed) and the game reads at start.
class BuildInfoRuntime {
public:
    static constexpr std::string_view NOT_AVAILABLE = "(NA)";

    std::string buildDate{NOT_AVAILABLE};
    std::string gitCommitHash{NOT_AVAILABLE};
    std::string currentBranch{NOT_AVAILABLE};
    bool isDataSet = false;

    const std::string& BuildDate() const { return buildDate; }
    const std::string& GitCommitHash() const { return gitCommitHash; }
    const std::string& CurrentBranch() const { return currentBranch; }
    bool IsDataSet() const { return isDataSet; }

    // "A" + the system release + "-" + the device model + "-" + the commit's first 8 characters (the
    // whole commit when shorter); "Build info not set." when the build wrote nothing.
    std::string GetBuildInfoString(std::string_view operatingSystem, std::string_view deviceModel) const;

    // The settings the build wrote; unset (isDataSet false) when the file is missing or broken, which
    // is logged as a warning naming the file.
    static BuildInfoRuntime Load(const std::filesystem::path& file);
    // The file this build wrote.
    static std::filesystem::path BuildFile();
};

} // namespace floorbound
