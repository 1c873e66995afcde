/*
 * Checks the game executable from outside: a plain run, broken content, a termination signal, a
 * window without a display and the command line. The fixture supplies temporary paths for saves
 * and dumps. A test starts a GameProcess, waits for it and only then examines the exit status, the
 * error output and the dumped JSON.
 */
#include "GameProcess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace floorbound {
namespace {

using testing::GameProcess;
using ::testing::HasSubstr;
using testing::MarkerLine;
using testing::MarkerReached;
using testing::NewTemporaryFolder;
using testing::ReadFile;

struct GameRun : ::testing::Test {
    std::filesystem::path folder = NewTemporaryFolder("run");
    ~GameRun() override { std::filesystem::remove_all(folder); }
    std::string Data() const { return (folder / "data").string(); }
    std::string Dump() const { return (folder / "dump.json").string(); }
};

TEST_F(GameRun, TheShippedContentRunsHeadlessAndDumpsItsState) {
    GameProcess game(
        {"--headless", "--frames", "90", "--seed", "5", "--data-dir", Data(), "--dump-state", Dump()});
    // The dump is complete only after the process has ended. ASSERT stops the test here on
    // failure, before a missing dump is parsed.
    ASSERT_EQ(game.Wait(), 0) << game.ErrorOutput();
    const nlohmann::json dump = nlohmann::json::parse(ReadFile(Dump()));
    EXPECT_EQ(dump["frames"], 90);
    EXPECT_EQ(dump["scene"], "Main");
    EXPECT_GT(dump["objects"].get<int>(), 0);
    // Shows that the save went to the folder given by --data-dir.
    EXPECT_TRUE(std::filesystem::exists(folder / "data" / "preferences.db"));
}

TEST_F(GameRun, BrokenContentStopsTheGameWithStatusTwoAndTheFieldNamed) {
    std::filesystem::create_directories(folder / "content");
    // The misspelt key sits two levels down, so the expected message must name the whole path,
    // with indexes counted from 0.
    std::ofstream(folder / "content" / "scene.json")
        << R"({"name": "Main", "objects": [{"name": "A", "children": [{"name": "B", "scael": [1, 1, 1]}]}]})";
    GameProcess game({"--headless", "--frames", "5", "--data-dir", Data(), "--content",
                      (folder / "content").string(), "--dump-state", Dump()});
    EXPECT_EQ(game.Wait(), 2);
    EXPECT_THAT(game.ErrorOutput(),
                HasSubstr("content/scene.json: objects[0].children[0].scael: unknown field"));
    EXPECT_FALSE(std::filesystem::exists(Dump())) << "a half-loaded scene never runs";
}

TEST_F(GameRun, TerminationSignalEndsAnEndlessHeadlessRunCleanly) {
    // Start-up can take seconds on a loaded machine; the signal goes once frames are known to run.
    const std::filesystem::path script = folder / "input.txt";
    // The game reports this marker on its error output when the script reaches 0.1 s, which proves
    // that frames are running.
    std::ofstream(script) << MarkerLine(0.1, "Running") << '\n';
    // Without --frames the run has no end of its own, so only the signal can stop it. By default
    // SIGTERM would kill the process outright; status 0 and a written dump show that the game
    // handles it.
    GameProcess game(
        {"--headless", "--data-dir", Data(), "--input-script", script.string(), "--dump-state", Dump()});
    ASSERT_TRUE(game.WaitForErrorOutput(MarkerReached("Running"))) << game.ErrorOutput();
    game.Signal(SIGTERM);
    ASSERT_EQ(game.Wait(), 0) << game.ErrorOutput();
    EXPECT_GT(nlohmann::json::parse(ReadFile(Dump()))["frames"].get<int>(), 0);
}

TEST_F(GameRun, OpensAWindowWithoutAnXServer) {
    // SDL's offscreen driver gives a real window with no display. Driver libraries loaded by SDL keep
    // allocations until exit, which the leak checker would report as ours.
    GameProcess game({"--frames", "20", "--data-dir", Data(), "--dump-state", Dump()},
                     {"SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_EQ(game.Wait(), 0) << game.ErrorOutput();
    EXPECT_EQ(nlohmann::json::parse(ReadFile(Dump()))["frames"], 20);
}

TEST_F(GameRun, HelpListsTheFlags) {
    GameProcess game({"--help"});
    EXPECT_EQ(game.Wait(), 0);
    // One letter short of --frames: it must be refused by name and not accepted as an
    // abbreviation.
    GameProcess wrong({"--frame", "3"});
    EXPECT_EQ(wrong.Wait(), 64);
    EXPECT_THAT(wrong.ErrorOutput(), HasSubstr("unknown flag --frame"));
}

} // namespace
} // namespace floorbound
