/*
 * Lets the bot, or a tap script, play the game from a shell command and checks the JSON lines it
 * prints, its error output and its state dump. Run carries each test: it wipes the save, starts
 * the game, drains its output and returns the exit status with the lines. Errors then gives the
 * error output of the latest Run. Tests that change settings do so in a copy of the content inside
 * the fixture's folder, written before Run and named with --content. Comparing two runs with one
 * seed relies on both starting without a save.
 */
#include "GameProcess.h"
#include "SceneCopy.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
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

struct BotRun : ::testing::Test {
    std::filesystem::path folder = NewTemporaryFolder("bot");
    ~BotRun() override { std::filesystem::remove_all(folder); }

    // `status` stays -1 if the command could not be started; otherwise it is the exit status, or
    // 128 plus the signal that ended the game.
    struct Outcome {
        int status = -1;
        std::vector<std::string> lines;
    };

    // Runs the game on a fresh save and collects what it prints to standard output.
    Outcome Run(const std::string& arguments) const {
        // A save left by an earlier Run in the same test could change the next one, and equal
        // seeds might no longer give equal lines.
        std::filesystem::remove_all(folder / "data");
        // The shell splits this text at spaces, so the paths in it must hold none. Error output
        // goes to a file of its own, which keeps log messages out of the JSON lines and which each
        // Run overwrites.
        const std::string command = GameProcess::Executable().string() + " --data-dir " +
                                    (folder / "data").string() + " " + arguments + " 2>" +
                                    (folder / "errors.txt").string();
        Outcome outcome;
        FILE* output = popen(command.c_str(), "r");
        if (!output) {
            ADD_FAILURE() << "cannot run " << command;
            return outcome;
        }
        std::string text;
        char buffer[4096];
        // Reads until fread returns 0, so the game cannot block on a full pipe while pclose waits
        // for it.
        while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, output)) {
            text.append(buffer, read);
        }
        const int status = pclose(output);
        // Signal 11, for example, gives 139, the number a shell also reports for a command that
        // died that way.
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            outcome.lines.push_back(line);
        }
        return outcome;
    }
    std::string Errors() const { return ReadFile(folder / "errors.txt"); }
};

TEST_F(BotRun, PlaysTheAskedRunsReportsEachAsOneJsonLineAndDoesSoAgainWithTheSameSeed) {
    // The shipped content with a shorter cap on a run, so that a stuck run costs the test little.
    const std::filesystem::path content = folder / "content";
    std::filesystem::copy("content", content, std::filesystem::copy_options::recursive);
    nlohmann::json bot = nlohmann::json::parse(ReadFile(content / "templates/debug/bot.json"));
    bot["components"][0]["maximumRunTime"] = 90;
    std::ofstream(content / "templates/debug/bot.json") << bot.dump(2);
    const std::string arguments = "--headless --bot --runs 2 --seed 1 --content " + content.string();

    const std::string dump = (folder / "dump.json").string();
    const Outcome first = Run(arguments + " --dump-state " + dump);
    ASSERT_EQ(first.status, 0) << Errors();
    ASSERT_EQ(first.lines.size(), 2u) << Errors();
    int highestFloor = 0;
    for (const std::string& line : first.lines) {
        // With exceptions off, a malformed line yields a discarded value, which is no object, so
        // the next check fails and shows the line.
        const nlohmann::json run = nlohmann::json::parse(line, nullptr, false);
        ASSERT_TRUE(run.is_object()) << line;
        EXPECT_GE(run.value("floor", 0), 1) << line;
        highestFloor = std::max(highestFloor, run.value("floor", 0));
        EXPECT_TRUE(run["coins"].is_number()) << line;
        EXPECT_FALSE(run.value("causeOfDeath", "").empty()) << line;
        EXPECT_GT(run.value("duration", 0.0), 0) << line;
    }
    // A bot that stalls in a doorway, or walks into the room's edge, never leaves floor 1.
    EXPECT_GE(highestFloor, 3) << "the bot clears rooms and walks through their gateways";
    const nlohmann::json state = nlohmann::json::parse(ReadFile(dump));
    EXPECT_EQ(state["screen"], "mainMenu") << "the bot stops back at the main menu";
    EXPECT_TRUE(state["purse"].is_number());

    const Outcome second = Run(arguments);
    EXPECT_EQ(second.status, 0) << Errors();
    // The text of the lines is compared, durations included, so a time taken from the wall clock
    // would break this.
    EXPECT_EQ(second.lines, first.lines) << "the same seed plays the same runs";
}

TEST_F(BotRun, ClearsTreasureRoomWithAPillarOneAfterAnotherWithoutStalling) {
    // Every room is the treasure room whose pillar the carriers hide behind; the bot gives a run up
    // (and prints its line) once a room has lasted a minute.
    const std::filesystem::path content = folder / "content";
    std::filesystem::copy("content", content, std::filesystem::copy_options::recursive);
    testing::WithoutLevelScaling(content);
    nlohmann::json scene = nlohmann::json::parse(ReadFile(content / "scene.json"));
    ASSERT_TRUE(testing::OverrideLevelController(
        scene, {{"forceTestLevel", true}, {"testLevelTemplate", "rooms/treasure_02_hoard"}}));
    std::ofstream(content / "scene.json") << scene.dump(2);
    nlohmann::json bot = nlohmann::json::parse(ReadFile(content / "templates/debug/bot.json"));
    bot["components"][0]["maximumRoomTime"] = 60;
    std::ofstream(content / "templates/debug/bot.json") << bot.dump(2);

    // 100 game seconds: before the aim and the bot's steering took the thickness of shots and of the
    // character into account, this seed kept the character firing into the pillar's corner.
    const std::string dump = (folder / "dump.json").string();
    // No --runs here: the frame limit ends the game in mid-run, hence the screen "inGame" below. A
    // stall that begins after second 40 has less than 60 seconds left and prints no line; the
    // floor check covers it if two rooms are not yet done.
    const Outcome run = Run("--headless --bot --seed 2 --frames 6000 --content " + content.string() +
                            " --dump-state " + dump);
    ASSERT_EQ(run.status, 0) << Errors();
    EXPECT_TRUE(run.lines.empty()) << "no room lasted a minute: " << (run.lines.empty() ? "" : run.lines[0]);
    const nlohmann::json state = nlohmann::json::parse(ReadFile(dump));
    EXPECT_EQ(state["screen"], "inGame");
    EXPECT_GE(state.value("level", 0), 3) << "two treasure rooms cleared and left";
}

TEST_F(BotRun, RunLineNamesEachFloorsKindAndEachOfferAndRandomPicksRepeatFromTheSeed) {
    // A boss on floor 4 and treasure on floor 3, off the shipped intervals, so that the kinds come from
    // the room played and not from a rule of thumb; runs are capped short.
    const std::filesystem::path content = folder / "content";
    std::filesystem::copy("content", content, std::filesystem::copy_options::recursive);
    testing::WithoutLevelScaling(content);
    nlohmann::json world = nlohmann::json::parse(ReadFile(content / "settings/world.json"));
    world["bossInterval"] = 4;
    // The braces make this the array [3], not the number 3.
    world["treasureRooms"] = {3};
    std::ofstream(content / "settings/world.json") << world.dump(2);
    nlohmann::json bot = nlohmann::json::parse(ReadFile(content / "templates/debug/bot.json"));
    bot["components"][0]["maximumRunTime"] = 120;
    std::ofstream(content / "templates/debug/bot.json") << bot.dump(2);
    const std::string arguments =
        "--headless --bot --runs 1 --seed 3 --skip-tutorial --content " + content.string();

    // Returns null when the game printed nothing, so a caller checks is_object() before it looks
    // inside. Its own checks are EXPECTs, as a lambda that returns a value cannot hold an ASSERT.
    auto play = [&](const std::string& more) {
        const Outcome outcome = Run(arguments + more);
        EXPECT_EQ(outcome.status, 0) << Errors();
        EXPECT_EQ(outcome.lines.size(), 1u) << Errors();
        return outcome.lines.empty() ? nlohmann::json() : nlohmann::json::parse(outcome.lines[0]);
    };
    auto picks = [](const nlohmann::json& line) {
        std::vector<std::string> picked;
        for (const nlohmann::json& offer : line["upgradeOffers"]) {
            const std::vector<std::string> cards = offer["offered"];
            EXPECT_NE(std::find(cards.begin(), cards.end(), offer["picked"]), cards.end()) << offer;
            EXPECT_EQ(cards.size(), 3u) << offer;
            picked.push_back(offer["picked"]);
        }
        return picked;
    };
    const nlohmann::json random = play(" --bot-upgrades random");
    ASSERT_TRUE(random.is_object());
    EXPECT_EQ(random["botUpgrades"], "random");
    ASSERT_EQ(random["floorKinds"].size(), random["floorTimes"].size()) << random;
    ASSERT_GE(random["floor"], 4) << "the run reached the boss: " << random;
    for (std::size_t index = 0; index < random["floorTimes"].size(); ++index) {
        const int floor = random["floorTimes"][index][0];
        // An interval of 4 puts bosses on floors 4 and 8, so floors 1 to 4 expect ordinary,
        // ordinary, treasure, boss.
        const char* expected = floor == 4 || floor == 8 ? "boss" : floor == 3 ? "treasure" : "ordinary";
        EXPECT_EQ(random["floorKinds"][index], expected) << "floor " << floor;
    }
    const std::vector<std::string> randomPicks = picks(random);
    EXPECT_EQ(randomPicks, random["upgrades"].get<std::vector<std::string>>());
    // A very short list could match the preferred picks by chance, and two empty ones would always
    // match.
    ASSERT_GE(randomPicks.size(), 3u) << random;
    EXPECT_EQ(play(" --bot-upgrades random"), random) << "the same seed draws the same picks";

    const nlohmann::json preferred = play("");
    ASSERT_TRUE(preferred.is_object());
    EXPECT_EQ(preferred["botUpgrades"], "preferences");
    EXPECT_NE(picks(preferred), randomPicks) << "random picks are not the preferred ones";
}

TEST_F(BotRun, TapsOnButtonsThatAreNotThereAreLoggedWithTheirLineAndTheRunGoesOn) {
    // The first path exists nowhere; the second names an object that is there but is no button, so
    // the two messages must differ. At 60 frames a second the taps fall around frames 6 and 12 of
    // the 30.
    std::ofstream(folder / "input.txt") << "{\"t\": 0.1, \"tap\": \"Canvas/NoSuchButton\"}\n"
                                           "{\"t\": 0.2, \"tap\": \"GameController\"}\n";
    const std::string dump = (folder / "dump.json").string();
    const Outcome run = Run("--headless --frames 30 --input-script " + (folder / "input.txt").string() +
                            " --dump-state " + dump);
    EXPECT_EQ(run.status, 0) << Errors();
    // Searching from "input.txt" on leaves out the temporary folder in front of it; the number is
    // the script's line, counted from 1.
    EXPECT_NE(Errors().find("input.txt:1: cannot tap \"Canvas/NoSuchButton\": no object has this path"),
              std::string::npos)
        << Errors();
    EXPECT_NE(Errors().find("input.txt:2: cannot tap \"GameController\": the object is not a button"),
              std::string::npos)
        << Errors();
    const nlohmann::json state = nlohmann::json::parse(ReadFile(dump));
    EXPECT_EQ(state["frames"], 30) << "the run went on to its end";
    EXPECT_TRUE(state.contains("screen"));
}

TEST_F(BotRun, ABadRunCountIsAUsageError) {
    EXPECT_EQ(Run("--headless --bot --runs 0").status, 64);
}

} // namespace
} // namespace floorbound
