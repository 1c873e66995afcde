/*
 * Runs stored input files through the fuzz checks as ordinary tests, one parameterised instance
 * for each target. The target's name selects its folders of seeds and past findings, and each
 * file's bytes go to the target's check, which returns a message on failure.
 */
#include "fuzz/FuzzChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace floorbound {
namespace {

// Every seed and every input the fuzzers once found, replayed through the same checks as the fuzz
// targets. A found input is named after what it broke.
struct FuzzTarget {
    // Doubles as the folder name below both corpus and regressions, so renaming a target means
    // renaming its folders.
    std::string name;
    // Returns nothing when the input passes and a description of the failure otherwise.
    std::function<std::optional<std::string>(std::span<const std::uint8_t>)> check;
};

// A missing folder gives an empty list, so a target without any findings needs no regressions
// folder. Sorting makes the replay order the same on each machine.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(folder)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.is_regular_file() && entry.path().filename() != ".gitkeep") {
                files.push_back(entry.path());
            }
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

class FuzzInputs : public ::testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzInputs, SeedsAndFoundInputsKeepEveryPromise) {
    const FuzzTarget& target = GetParam();
    const std::filesystem::path fuzz = std::filesystem::path(FLOORBOUND_SOURCE_DIR) / "fuzz";
    const std::vector<std::filesystem::path> seeds = FilesIn(fuzz / "corpus" / target.name);
    // Without this, a misspelt name would find no files and the test would pass having checked
    // nothing.
    EXPECT_FALSE(seeds.empty()) << "no seeds for " << target.name;
    for (const auto& folder : {fuzz / "corpus" / target.name, fuzz / "regressions" / target.name}) {
        for (const std::filesystem::path& file : FilesIn(folder)) {
            const std::vector<std::uint8_t> input = ReadBytes(file);
            const std::optional<std::string> failure = target.check(input);
            EXPECT_FALSE(failure) << file << ": " << failure.value_or("");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzInputs,
                         ::testing::Values(FuzzTarget{"record", fuzzing::CheckRecord},
                                           FuzzTarget{"blob", fuzzing::CheckBlob},
                                           FuzzTarget{"content", fuzzing::CheckContent},
                                           FuzzTarget{"input-script", fuzzing::CheckInputScript}),
                         [](const ::testing::TestParamInfo<FuzzTarget>& target) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "input-script" becomes "input_script".
                             std::string name = target.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
} // namespace floorbound
