/*
 * Turns the build's JSON settings file into a BuildInfoRuntime and formats it as one line of text.
 * Load reports problems as warnings and returns an unset object, and GetBuildInfoString checks
 * isDataSet before it uses the commit.
 */
#include "game/debug/BuildInfoRuntime.h"

#include "engine/core/DevLog.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace floorbound {

std::string BuildInfoRuntime::GetBuildInfoString(std::string_view operatingSystem,
                                                 std::string_view deviceModel) const {
    if (!isDataSet) {
        return "Build info not set.";
    }
    return "A" + std::string(operatingSystem) + "-" + std::string(deviceModel) + "-" +
           gitCommitHash.substr(0, 8);
}

BuildInfoRuntime BuildInfoRuntime::Load(const std::filesystem::path& file) {
    BuildInfoRuntime info;
    std::ifstream stream(file);
    if (!stream) {
        DevLog::LogWarning("{0}: the build information is missing", file.string());
        return info;
    }
    // With exceptions switched off, broken JSON gives a discarded value, which the is_object check
    // below turns away.
    const nlohmann::json settings = nlohmann::json::parse(stream, nullptr, false);
    const auto text = [&](const char* field, std::string& member) {
        const auto found = settings.find(field);
        if (found == settings.end() || !found->is_string()) {
            DevLog::LogWarning("{0}: \"{1}\" must be a text", file.string(), field);
            return false;
        }
        member = found->get<std::string>();
        return true;
    };
    if (!settings.is_object()) {
        DevLog::LogWarning("{0}: the build information is not a JSON object", file.string());
        return info;
    }
    BuildInfoRuntime read;
    // The && chain stops at the first bad field, so one warning is logged. Filling a separate
    // object keeps half-read values out of the result.
    read.isDataSet = text("buildDate", read.buildDate) && text("gitCommitHash", read.gitCommitHash) &&
                     text("currentBranch", read.currentBranch);
    return read.isDataSet ? read : info;
}

std::filesystem::path BuildInfoRuntime::BuildFile() {
    return FLOORBOUND_BUILD_INFO_FILE;
}

} // namespace floorbound
