#include "GameProcess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace floorbound {
namespace {

using testing::GameProcess;
using ::testing::HasSubstr;
using testing::NewTemporaryFolder;
using testing::ReadFile;

// Sessions recorded with --record (or left by a crash) and played back with --replay.
struct Replays : ::testing::Test {
    std::filesystem::path folder = NewTemporaryFolder("replays");
    ~Replays() override { std::filesystem::remove_all(folder); }
    std::string Path(const std::string& name) const { return (folder / name).string(); }
    // As in the other windowed runs: driver libraries keep allocations until exit.
    std::vector<std::string> Windowed() const {
        return {"SDL_VIDEODRIVER=offscreen", "ALSOFT_DRIVERS=null", "ASAN_OPTIONS=detect_leaks=0",
                "XDG_RUNTIME_DIR=" + folder.string(), "ALSOFT_LOGLEVEL"};
    }
    nlohmann::json Dump(const std::string& name) const { return nlohmann::json::parse(ReadFile(Path(name))); }
    // The state without the count of scene objects: a recorded bot session has the bot's object,
    // its replay does not (the replay plays the bot's input, not the bot).
    static std::string Compared(nlohmann::json dump) {
        dump.erase("objects");
        return dump.dump(2);
    }
    // Replays `replay` headless on a fresh data folder; its exit status.
    int Replay(const std::string& replay, const std::string& dump, std::vector<std::string> extra = {}) {
        std::vector<std::string> arguments = {"--headless",         "--replay",     replay,    "--data-dir",
                                              Path(dump + "-data"), "--dump-state", Path(dump)};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        GameProcess game(arguments);
        const int status = game.Wait();
        lastErrors = game.ErrorOutput();
        return status;
    }
    // A headless bot session of `frames` frames, recorded; the dump of its end is "recorded.json".
    void RecordHeadless(int frames) {
        GameProcess game({"--headless", "--bot", "--seed", "5", "--frames", std::to_string(frames),
                          "--data-dir", Path("recorded-data"), "--record", Path("recorded.jsonl"),
                          "--dump-state", Path("recorded.json")});
        ASSERT_EQ(game.Wait(), 0) << game.ErrorOutput();
    }
    std::vector<std::string> Lines(const std::string& file) const {
        std::vector<std::string> lines;
        std::istringstream stream(ReadFile(file));
        for (std::string line; std::getline(stream, line);) {
            lines.push_back(line);
        }
        return lines;
    }
    void Write(const std::string& file, const std::vector<std::string>& lines) const {
        std::ofstream stream(file);
        for (const std::string& line : lines) {
            stream << line << '\n';
        }
    }
    std::string lastErrors;
};

TEST_F(Replays, AWindowedBotSessionReplaysHeadlessToTheSameState) {
    GameProcess windowed({"--bot", "--seed", "3", "--frames", "2400", "--data-dir", Path("windowed-data"),
                          "--record", Path("windowed.jsonl"), "--dump-state", Path("windowed.json")},
                         Windowed());
    ASSERT_EQ(windowed.Wait(), 0) << windowed.ErrorOutput();
    // No bot, no seed, no window: the replay alone plays the game.
    ASSERT_EQ(Replay(Path("windowed.jsonl"), "replayed.json"), 0) << lastErrors;

    const nlohmann::json recorded = Dump("windowed.json");
    EXPECT_EQ(recorded["frames"], 2400);
    EXPECT_GE(recorded.value("bestFloor", 0), 2) << "the bot left the first room";
    EXPECT_EQ(Compared(Dump("replayed.json")), Compared(recorded));
}

TEST_F(Replays, TheReplayDrivesTheGameAndItsSummaryShowsTheRuns) {
    RecordHeadless(1800);
    std::vector<std::string> lines = Lines(Path("recorded.jsonl"));
    ASSERT_EQ(Replay(Path("recorded.jsonl"), "replayed.json"), 0) << lastErrors;
    EXPECT_EQ(Compared(Dump("replayed.json")), Compared(Dump("recorded.json")));

    // The first steer of the stick in the run left out: the character goes elsewhere.
    const auto runStart = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("\"screen\":\"inGame\"") != std::string::npos;
    });
    const auto dropped = std::find_if(runStart, lines.end(), [](const std::string& line) {
        return line.starts_with("{\"stick\"") && line != "{\"stick\":[0.0,0.0]}";
    });
    ASSERT_NE(dropped, lines.end());
    lines.erase(dropped);
    Write(Path("edited.jsonl"), lines);
    ASSERT_EQ(Replay(Path("edited.jsonl"), "edited.json"), 0) << lastErrors;
    const nlohmann::json edited = Dump("edited.json");
    const nlohmann::json recorded = Dump("recorded.json");
    EXPECT_EQ(edited["frames"], recorded["frames"]);
    EXPECT_NE(edited["player"], recorded["player"]);

    const std::string summaryFile = Path("summary.json");
    const std::string command = std::string(FLOORBOUND_SOURCE_DIR) + "/tools/replay-info --json " +
                                Path("recorded.jsonl") + " > " + summaryFile;
    ASSERT_EQ(std::system(command.c_str()), 0);
    const nlohmann::json summary = nlohmann::json::parse(ReadFile(summaryFile));
    EXPECT_EQ(summary["frames"], 1800);
    EXPECT_EQ(summary["seed"], 5);
    ASSERT_FALSE(summary["runs"].empty());
    EXPECT_EQ(summary["runs"].back()["floors"].back(), recorded["level"]);
}

TEST_F(Replays, AReplayOnChangedContentIsRefusedUnlessForced) {
    RecordHeadless(60);
    const std::filesystem::path content = folder / "content";
    std::filesystem::copy(std::filesystem::path(FLOORBOUND_SOURCE_DIR) / "content", content,
                          std::filesystem::copy_options::recursive);
    std::ofstream(content / "scene.json", std::ios::app) << "\n";

    EXPECT_EQ(Replay(Path("recorded.jsonl"), "refused.json", {"--content", content.string()}), 64);
    EXPECT_THAT(lastErrors, HasSubstr("was recorded on other content"));
    EXPECT_THAT(lastErrors, HasSubstr("--force"));
    EXPECT_FALSE(std::filesystem::exists(Path("refused.json")));

    EXPECT_EQ(Replay(Path("recorded.jsonl"), "forced.json", {"--content", content.string(), "--force"}), 0)
        << lastErrors;
    EXPECT_EQ(Dump("forced.json")["frames"], 60);
}

#ifdef FLOORBOUND_DEVELOPMENT
TEST_F(Replays, ACrashLeavesAReplayOfTheStateBeforeIt) {
    // The crash comes in the middle of a room, away from the upgrade offers when rooms clear.
    constexpr int crashSecond = 22;
    Write(Path("crash.script"), {R"({"t": )" + std::to_string(crashSecond) + R"(, "key": "F12"})"});
    const std::filesystem::path data = folder / "crash-data";
    GameProcess crashing(
        {"--bot", "--seed", "4", "--data-dir", data.string(), "--input-script", Path("crash.script")},
        Windowed());
    EXPECT_EQ(crashing.Wait(), 128 + SIGABRT);
    const std::string errors = crashing.ErrorOutput();
    EXPECT_THAT(errors, HasSubstr("attach both to the bug report"));

    std::filesystem::path replay;
    std::filesystem::path state;
    for (const auto& entry : std::filesystem::directory_iterator(data / "replays")) {
        (entry.path().extension() == ".jsonl" ? replay : state) = entry.path();
    }
    ASSERT_FALSE(replay.empty());
    ASSERT_FALSE(state.empty());
    EXPECT_THAT(errors, HasSubstr(replay.string()));
    // The crash came on the frame of its second; the state was last taken a little before it.
    const nlohmann::json crashState = nlohmann::json::parse(ReadFile(state));
    const int frames = crashState["frames"].get<int>();
    EXPECT_GT(frames, crashSecond * 60 - 60);
    EXPECT_EQ(crashState["screen"], "inGame");

    ASSERT_EQ(Replay(replay.string(), "to-crash.json", {"--frames", std::to_string(frames)}), 0)
        << lastErrors;
    EXPECT_EQ(Compared(Dump("to-crash.json")), Compared(crashState));
    // The whole replay runs up to the frame before the crash, and no further.
    ASSERT_EQ(Replay(replay.string(), "whole.json"), 0) << lastErrors;
    EXPECT_NEAR(Dump("whole.json")["frames"].get<int>(), crashSecond * 60, 2);
}
#endif

} // namespace
} // namespace floorbound
