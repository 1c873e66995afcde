/*
 * Plays the same seeded bot runs on two copies of the content, one with the particle controller
 * and one without, and requires identical run results. The content copies are prepared first; each
 * play then starts the game through a shell, collects its standard output and scans its state
 * trace. The two plays share their data, trace and error paths, so they have to follow one
 * another.
 */
#include "GameProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace floorbound {
namespace {

using testing::GameProcess;
using testing::NewTemporaryFolder;
using testing::ReadFile;

// The bot on a copy of the shipped content, its runs capped so that a stuck one costs the test little.
struct EffectRun : ::testing::Test {
    std::filesystem::path folder = NewTemporaryFolder("effects");
    ~EffectRun() override { std::filesystem::remove_all(folder); }

    // The source path is relative, so the test must run from the folder that holds content. Each
    // name gives a separate copy that can be edited without touching the other.
    std::filesystem::path CopyContent(const std::string& name) const {
        const std::filesystem::path content = folder / name;
        std::filesystem::copy("content", content, std::filesystem::copy_options::recursive);
        nlohmann::json bot = nlohmann::json::parse(ReadFile(content / "templates/debug/bot.json"));
        bot["components"][0]["maximumRunTime"] = 90;
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // the game reads it.
        std::ofstream(content / "templates/debug/bot.json") << bot.dump(2);
        return content;
    }

    // The run lines the bot prints, and the most particles alive in any traced state.
    struct Outcome {
        std::vector<std::string> lines;
        int mostParticles = 0;
    };
    Outcome Bot(const std::filesystem::path& content) const {
        // Each play starts without a save; otherwise the second would begin with the progress of
        // the first, and the results could differ for that reason.
        std::filesystem::remove_all(folder / "data");
        const std::filesystem::path trace = folder / "trace.jsonl";
        const std::string command = GameProcess::Executable().string() + " --headless --bot --runs 2 --seed 1" +
                                    " --skip-tutorial --data-dir " + (folder / "data").string() +
                                    " --content " + content.string() + " --trace-state " + trace.string() +
                                    " 2>" + (folder / "errors.txt").string();
        Outcome outcome;
        FILE* output = popen(command.c_str(), "r");
        if (!output) {
            ADD_FAILURE() << "cannot run " << command;
            return outcome;
        }
        std::string text;
        char buffer[4096];
        // Reading until fread returns 0 drains the pipe, so the game cannot block on a full one
        // before pclose waits for it.
        while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, output)) {
            text.append(buffer, read);
        }
        EXPECT_EQ(pclose(output), 0) << ReadFile(folder / "errors.txt");
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            outcome.lines.push_back(line);
        }
        std::ifstream states(trace);
        for (std::string line; std::getline(states, line);) {
            const nlohmann::json state = nlohmann::json::parse(line);
            // States without the field count as 0.
            outcome.mostParticles = std::max(outcome.mostParticles, state.value("particlesAlive", 0));
        }
        return outcome;
    }
};

TEST_F(EffectRun, TheSameSeedPlaysTheSameRunsWithTheEffectHooksOnAndOff) {
    const std::filesystem::path withEffects = CopyContent("with");
    const std::filesystem::path without = CopyContent("without");
    // No particle controller: every hook, burst, shake and hook sound is left out.
    nlohmann::json scene = nlohmann::json::parse(ReadFile(without / "scene.json"));
    // Iterating by reference edits the scene in place. Objects without components are skipped
    // because indexing them would add a null member.
    for (nlohmann::json& object : scene["objects"]) {
        if (!object.contains("components")) {
            continue;
        }
        for (nlohmann::json& component : object["components"]) {
            if (component.value("type", "") == "GameController") {
                component["particleController"] = nullptr;
            }
        }
    }
    std::ofstream(without / "scene.json") << scene.dump(2);

    const Outcome dressed = Bot(withEffects);
    const Outcome plain = Bot(without);
    // One line is expected for each of the two runs. Without this check two empty outputs would
    // compare equal.
    ASSERT_EQ(dressed.lines.size(), 2u);
    // These two counts show that the plays really differed in their effects, without which equal
    // lines would prove nothing.
    EXPECT_GT(dressed.mostParticles, 0) << "the hooks played bursts";
    EXPECT_EQ(plain.mostParticles, 0);
    EXPECT_EQ(dressed.lines, plain.lines) << "an effect changed the game";
}

} // namespace
} // namespace floorbound
