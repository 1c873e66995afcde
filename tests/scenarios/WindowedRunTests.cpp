#include "GameProcess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace floorbound {
namespace {

using testing::GameProcess;
using ::testing::HasSubstr;
using testing::NewTemporaryFolder;
using ::testing::Not;
using testing::ReadFile;

// The game in a window, as `./dev play` starts it, on machines with and without a display.
struct WindowedRun : ::testing::Test {
    std::filesystem::path folder = NewTemporaryFolder("windowed");
    ~WindowedRun() override { std::filesystem::remove_all(folder); }
    std::string Data(const std::string& name = "data") const { return (folder / name).string(); }
    std::string Dump(const std::string& name) const { return (folder / (name + ".json")).string(); }
    // A variable without "=" is removed from the game's environment. Driver libraries loaded by SDL
    // keep allocations until exit, which the leak checker would report as ours.
    std::vector<std::string> Environment(std::vector<std::string> variables) const {
        variables.insert(variables.end(), {"ASAN_OPTIONS=detect_leaks=0",
                                           "XDG_RUNTIME_DIR=" + folder.string(), "ALSOFT_LOGLEVEL"});
        return variables;
    }
};

TEST_F(WindowedRun, WithoutADisplayItSaysWhatIsWrongAndHowToRunInstead) {
    if (std::filesystem::exists("/dev/dri/card0")) {
        GTEST_SKIP() << "a graphics card may give SDL a console display to open the window on";
    }
    // Left to choose, SDL falls back on its offscreen driver, and the game would play unseen (here
    // until the frame limit, from `./dev play` forever).
    GameProcess game({"--frames", "600", "--data-dir", Data(), "--dump-state", Dump("dump")},
                     Environment({"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}));
    EXPECT_EQ(game.Wait(), 1);
    const std::string errors = game.ErrorOutput();
    EXPECT_THAT(errors, HasSubstr("no display to open the window on: DISPLAY is not set"));
    EXPECT_THAT(errors, HasSubstr("--headless"));
    EXPECT_THAT(errors, HasSubstr("xvfb-run"));
    EXPECT_FALSE(std::filesystem::exists(Dump("dump")));
}

TEST_F(WindowedRun, TheSoundLibrariesPrintNothingOfTheirOwn) {
    // No sound output is chosen for the game: OpenAL tries the machine's, and on a machine without a
    // sound card ALSA explains its failure at length.
    GameProcess game({"--frames", "5", "--data-dir", Data()},
                     Environment({"SDL_VIDEODRIVER=offscreen", "ALSOFT_DRIVERS"}));
    ASSERT_EQ(game.Wait(), 0) << game.ErrorOutput();
    const std::string errors = game.ErrorOutput();
    EXPECT_THAT(errors, Not(HasSubstr("ALSA lib")));
    EXPECT_THAT(errors, Not(HasSubstr("AL lib")));
    std::istringstream lines(errors);
    int audioLines = 0;
    for (std::string line; std::getline(lines, line);) {
        audioLines += line.find("audio") != std::string::npos ? 1 : 0;
    }
    EXPECT_LE(audioLines, 1) << errors;
}

TEST_F(WindowedRun, ABotRunReachesTheSameStateInAWindowAsHeadless) {
    // A minute of play: rooms, kills, coins, the character hit (its survival cooldown runs on the
    // date). The bot's taps land on laid-out buttons, and the window's run draws every frame, so any
    // state that rendering, the window or the real time between frames touches shows up here.
    const std::vector<std::string> run = {"--bot", "--frames", "3600", "--seed", "3"};
    std::vector<std::string> headless = run;
    headless.insert(headless.end(),
                    {"--headless", "--data-dir", Data("headless"), "--dump-state", Dump("headless")});
    std::vector<std::string> windowed = run;
    windowed.insert(windowed.end(), {"--data-dir", Data("windowed"), "--dump-state", Dump("windowed")});
    GameProcess headlessGame(headless, Environment({}));
    GameProcess windowedGame(windowed, Environment({"SDL_VIDEODRIVER=offscreen", "ALSOFT_DRIVERS=null"}));
    ASSERT_EQ(headlessGame.Wait(), 0) << headlessGame.ErrorOutput();
    ASSERT_EQ(windowedGame.Wait(), 0) << windowedGame.ErrorOutput();

    nlohmann::json headlessDump = nlohmann::json::parse(ReadFile(Dump("headless")));
    nlohmann::json windowedDump = nlohmann::json::parse(ReadFile(Dump("windowed")));
    EXPECT_EQ(windowedDump["frames"], 3600);
    EXPECT_GE(headlessDump.value("bestFloor", 0), 2) << "the bot left the first room";
    // Nothing is left out: on the fixed frame time even the real-time keys (`unscaledTime`, the
    // frames' real seconds) agree, and the dump holds no wall-clock date.
    EXPECT_EQ(headlessDump.dump(2), windowedDump.dump(2));
}

} // namespace
} // namespace floorbound
