/*
 * Runs the game as a separate process and checks the analytics and consent state it leaves on
 * disk. The first test lets the bot play one run, then compares three accounts of it: the line the
 * game prints, the events file in the data folder, and the counts of the report script. The second
 * launches the game several times on one data folder, so that what one launch stores is what the
 * next one reads, and varies the time zone between them.
 */
#include "GameProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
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
    // The path is relative, so the test has to run from the directory that holds content and, for
    // the report further down, tools. Working on a copy lets the bot's settings be changed without
    // touching the real ones.
    std::filesystem::copy("content", content, std::filesystem::copy_options::recursive);
    nlohmann::json bot = nlohmann::json::parse(ReadFile(content / "templates/debug/bot.json"));
    // Caps the length of the bot's run so that the test ends even if the bot survives. The setting
    // is found by position: it has to be in the first component of the template.
    bot["components"][0]["maximumRunTime"] = 90;
    std::ofstream(content / "templates/debug/bot.json") << bot.dump(2);
    // Errors go to a file of their own, which keeps the captured output down to what the game
    // prints and leaves the text at hand for the failure message.
    const std::string command = GameProcess::Executable().string() + " --headless --bot --runs 1 --seed 1" +
                                " --skip-tutorial --content " + content.string() + " --data-dir " +
                                (folder / "data").string() + " --dump-state " +
                                (folder / "dump.json").string() + " 2>" + (folder / "errors.txt").string();
    FILE* output = popen(command.c_str(), "r");
    ASSERT_TRUE(output);
    std::string runLine;
    char buffer[4096];
    // Reads until the process closes its output. Calling pclose earlier could cut the game off
    // while it is still writing.
    while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, output)) {
        runLine.append(buffer, read);
    }
    ASSERT_EQ(pclose(output), 0) << ReadFile(folder / "errors.txt");
    // The first line is the run's result. Without a line break find returns npos and the whole
    // text is parsed.
    const nlohmann::json run = nlohmann::json::parse(runLine.substr(0, runLine.find('\n')));

    std::vector<nlohmann::json> events;
    std::ifstream file(folder / "data" / "analytics" / "events.jsonl");
    for (std::string line; std::getline(file, line);) {
        events.push_back(nlohmann::json::parse(line));
    }
    const auto named = [&](const std::string& name) {
        std::vector<nlohmann::json> found;
        for (const nlohmann::json& event : events) {
            // The name is looked for under two keys, since an event may carry it as its name or as
            // the property it sets. The empty default lets events without one of the keys pass
            // through without an exception.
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
    // The run ends on a floor that was not cleared, so a run that ends on floor 4 has 3 completed
    // floors and 3 events for them.
    EXPECT_EQ(end["Floors Completed"], floor - 1);
    EXPECT_EQ(named("Total Floors Cleared").size(), static_cast<std::size_t>(floor - 1));
    // A bot that runs out of time gives the run up through the pause menu: the player quit.
    const std::string cause = run["causeOfDeath"].get<std::string>();
    const bool gaveUp = cause == "timeout";
    EXPECT_EQ(end["Player Quit"], gaveUp);
    EXPECT_EQ(end["Application Quit"], false);
    // Other causes are reported by their first word alone: the text is cut at the first space, and
    // one without a space stays whole.
    EXPECT_EQ(end["Cause of Death"], gaveUp ? "Player Quit" : cause.substr(0, cause.find(' ')));
    EXPECT_FALSE(end["Floor Name"].get<std::string>().empty());
    // The data folder started empty, so there is no earlier result to beat.
    EXPECT_EQ(end["New Record"], true);
    EXPECT_EQ(named("Top Floor Reached").front()["value"], floor);
    EXPECT_EQ(named("Total Runs Played").size(), 1u);
    // Everything of the launch belongs to its one session.
    for (const nlohmann::json& event : events) {
        EXPECT_EQ(event["sessionId"], events.back()["sessionId"]);
    }
    const nlohmann::json state = nlohmann::json::parse(ReadFile(folder / "dump.json"));
    EXPECT_EQ(state["analytics"]["tracking"], "FullTracking");

    // The reader in tools/ counts the same file.
    FILE* report = popen(
        ("python3 tools/analytics-report --json --last 1 --data-dir " + (folder / "data").string()).c_str(),
        "r");
    ASSERT_TRUE(report);
    std::string reportText;
    while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, report)) {
        reportText.append(buffer, read);
    }
    ASSERT_EQ(pclose(report), 0);
    const nlohmann::json counted = nlohmann::json::parse(reportText);
    // The script must count exactly as many events as were parsed above, so a line it skipped or
    // counted twice would show.
    EXPECT_EQ(counted["file"]["count"], events.size());
    EXPECT_EQ(counted["file"]["byName"]["Run End"], 1);
    EXPECT_EQ(counted["queue"]["count"], 0);
    std::filesystem::remove_all(folder);
}

// Runs the game headless in time zone `zone` for `frames` with an input script; the state dump at the end.
nlohmann::json PlayInZone(const std::filesystem::path& folder, const std::string& zone,
                          const std::string& script, int frames) {
    std::ofstream(folder / "input.txt") << script << "\n";
    // The zone is set for this one command and does not alter the test's own environment. The data
    // folder is the same for all calls with the same folder, which is how an acceptance carries
    // over to a later launch.
    const std::string command = "TZ=" + zone + " " + GameProcess::Executable().string() +
                                " --headless --skip-tutorial --frames " + std::to_string(frames) +
                                " --data-dir " + (folder / "data").string() + " --input-script " +
                                (folder / "input.txt").string() + " --dump-state " +
                                (folder / "dump.json").string() + " 2>" + (folder / "errors.txt").string();
    // A fatal assertion cannot be used in a function that returns a value, so a failed launch is
    // recorded here and the function goes on to the dump.
    EXPECT_EQ(std::system(command.c_str()), 0) << ReadFile(folder / "errors.txt");
    return nlohmann::json::parse(ReadFile(folder / "dump.json"));
}

// The request is shown on start in the consent zones until it is accepted, and not elsewhere.
TEST(AnalyticsScenario, TheConsentRequestIsShownInItsZonesUntilAccepted) {
    const std::filesystem::path folder = NewTemporaryFolder("consent");
    const nlohmann::json asked = PlayInZone(folder, "UTC", "", 20);
    EXPECT_EQ(asked["consentDialog"], true);
    EXPECT_EQ(asked["consent"]["withinZone"], true);
    const nlohmann::json accepted =
        PlayInZone(folder, "UTC", R"({"t": 0.2, "tap": "Canvas/Consent/Panel/Accept"})", 30);
    EXPECT_EQ(accepted["consentDialog"], false);
    EXPECT_EQ(accepted["consent"]["accepted"], true);
    EXPECT_EQ(PlayInZone(folder, "UTC", "", 20)["consentDialog"], false) << "consent is remembered";

    // Forgets the acceptance given above. Otherwise the missing dialog in the next launch could
    // come from the stored consent rather than from the zone.
    std::filesystem::remove_all(folder / "data");
    // A POSIX zone five hours behind UTC without daylight saving time, so the result does not
    // change with the season.
    const nlohmann::json elsewhere = PlayInZone(folder, "EST5", "", 20);
    EXPECT_EQ(elsewhere["consentDialog"], false);
    EXPECT_EQ(elsewhere["consent"]["withinZone"], false);
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace floorbound
