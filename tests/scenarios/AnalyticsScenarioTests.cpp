#include "GameProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace floorbound {
namespace {

using testing::GameProcess;
using testing::NewTemporaryFolder;
using testing::ReadFile;

// A bot run on a fresh data folder writes what it reports to the analytics file there.
TEST(AnalyticsScenario, ABotRunWritesItsRunFloorsAndRunEndToTheLocalFile) {
    const std::filesystem::path folder = NewTemporaryFolder("analytics");
    const std::filesystem::path content = folder / "content";
    std::filesystem::copy("content", content, std::filesystem::copy_options::recursive);
    nlohmann::json bot = nlohmann::json::parse(ReadFile(content / "templates/debug/bot.json"));
    bot["components"][0]["maximumRunTime"] = 90;
    std::ofstream(content / "templates/debug/bot.json") << bot.dump(2);
    const std::string command = GameProcess::Executable().string() + " --headless --bot --runs 1 --seed 1" +
                                " --skip-tutorial --content " + content.string() + " --data-dir " +
                                (folder / "data").string() + " --dump-state " +
                                (folder / "dump.json").string() + " 2>" + (folder / "errors.txt").string();
    FILE* output = popen(command.c_str(), "r");
    ASSERT_TRUE(output);
    std::string runLine;
    char buffer[4096];
    while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, output)) {
        runLine.append(buffer, read);
    }
    ASSERT_EQ(pclose(output), 0) << ReadFile(folder / "errors.txt");
    const nlohmann::json run = nlohmann::json::parse(runLine.substr(0, runLine.find('\n')));

    std::vector<nlohmann::json> events;
    std::ifstream file(folder / "data" / "analytics" / "events.jsonl");
    for (std::string line; std::getline(file, line);) {
        events.push_back(nlohmann::json::parse(line));
    }
    const auto named = [&](const std::string& name) {
        std::vector<nlohmann::json> found;
        for (const nlohmann::json& event : events) {
            if (event.value("name", "") == name || event.value("property", "") == name) {
                found.push_back(event);
            }
        }
        return found;
    };
    ASSERT_EQ(named("First Launch").size(), 1u);
    ASSERT_EQ(named("Run Started").size(), 1u);
    const std::vector<nlohmann::json> ends = named("Run End");
    ASSERT_EQ(ends.size(), 1u);
    const nlohmann::json& end = ends.front()["properties"];
    const int floor = run["floor"].get<int>();
    EXPECT_EQ(end["Floors Completed"], floor - 1);
    EXPECT_EQ(named("Total Floors Cleared").size(), static_cast<std::size_t>(floor - 1));
    EXPECT_EQ(end["Player Quit"], false);
    EXPECT_EQ(end["Application Quit"], false);
    const std::string cause = run["causeOfDeath"].get<std::string>();
    EXPECT_EQ(end["Cause of Death"], cause.substr(0, cause.find(' ')));
    EXPECT_FALSE(end["Floor Name"].get<std::string>().empty());
    EXPECT_EQ(end["New Record"], true);
    EXPECT_EQ(named("Top Floor Reached").front()["value"], floor);
    EXPECT_EQ(named("Total Runs Played").size(), 1u);
    // Everything of the launch belongs to its one session.
    for (const nlohmann::json& event : events) {
        EXPECT_EQ(event["sessionId"], events.back()["sessionId"]);
    }
    const nlohmann::json state = nlohmann::json::parse(ReadFile(folder / "dump.json"));
    EXPECT_EQ(state["analytics"]["tracking"], "FullTracking");
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace floorbound
