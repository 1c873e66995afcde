#include "GameProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <string>

namespace floorbound {
namespace {

using testing::GameProcess;
using testing::NewTemporaryFolder;
using testing::ReadFile;

// A new player's first run, tutorial included, must survive the first floors whatever the tuning of the
// later ones: the shipped content played by the bot on a fresh save.
struct FirstRun : ::testing::TestWithParam<int> {
    std::filesystem::path folder = NewTemporaryFolder("first-run");
    ~FirstRun() override { std::filesystem::remove_all(folder); }
};

TEST_P(FirstRun, OfAFreshCareerDoesNotEndBeforeTheThirdFloor) {
    // The shipped content with the run cut short: a run that gets far is stopped (as a "timeout" on
    // the floor it reached) rather than played to its end.
    const std::filesystem::path content = folder / "content";
    std::filesystem::copy("content", content, std::filesystem::copy_options::recursive);
    nlohmann::json bot = nlohmann::json::parse(ReadFile(content / "templates/debug/bot.json"));
    bot["components"][0]["maximumRunTime"] = 240;
    std::ofstream(content / "templates/debug/bot.json") << bot.dump(2);

    const std::string command = GameProcess::Executable().string() + " --headless --bot --runs 1 --seed " +
                                std::to_string(GetParam()) + " --data-dir " + (folder / "data").string() +
                                " --content " + content.string() + " 2>" + (folder / "errors.txt").string();
    FILE* output = popen(command.c_str(), "r");
    ASSERT_NE(output, nullptr) << command;
    std::string text;
    char buffer[4096];
    while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, output)) {
        text.append(buffer, read);
    }
    const int status = pclose(output);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(folder / "errors.txt");

    const nlohmann::json run = nlohmann::json::parse(text, nullptr, false);
    ASSERT_TRUE(run.is_object()) << text;
    EXPECT_TRUE(run.value("tutorial", false)) << "a fresh save starts with the tutorial: " << text;
    EXPECT_GE(run.value("floor", 0), 3) << text;
}

INSTANTIATE_TEST_SUITE_P(Seeds, FirstRun, ::testing::Values(1, 2, 3));

} // namespace
} // namespace floorbound
