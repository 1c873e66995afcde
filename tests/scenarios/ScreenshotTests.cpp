/*
 * Starts the game as a child process and checks the screenshot it writes, both with SDL's
 * offscreen driver and under Xvfb, then covers the headless run and refused flag combinations. The
 * fixture supplies a temporary folder and the shared arguments and environment. Both picture tests
 * wait for the process, check its exit code and only then pass the file to
 * ExpectTheRenderTestScene.
 */
#include "GameProcess.h"
#include "Picture.h"

#include <glm/glm.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <set>

namespace floorbound {
namespace {

using testing::GameProcess;
using ::testing::HasSubstr;
using testing::NewTemporaryFolder;
using testing::ReadFile;

using testing::Picture;
using testing::ReadPicture;

// The lead of more than 80 over both other channels leaves room for shading but rejects greys,
// whose channels are nearly equal.
bool RedMost(const glm::ivec3& colour) {
    return colour.r > 120 && colour.r > colour.g + 80 && colour.r > colour.b + 80;
}
bool GreenMost(const glm::ivec3& colour) {
    return colour.g > 120 && colour.g > colour.r + 80 && colour.g > colour.b + 80;
}
bool BlueMost(const glm::ivec3& colour) {
    return colour.b > 120 && colour.b > colour.r + 80 && colour.b > colour.g + 80;
}
bool Yellowish(const glm::ivec3& colour) {
    return colour.r > 180 && colour.g > 160 && colour.b < colour.g - 40;
}
bool Grey(const glm::ivec3& colour) {
    return colour.r > 100 && std::abs(colour.r - colour.g) < 8 && std::abs(colour.g - colour.b) < 8;
}

// scenes/render_test.json: an orthographic camera looking straight down, 60 pixels a world unit, +X
// to the right and +Z up the picture, over a grey floor that leaves a border of the background.
void ExpectTheRenderTestScene(const Picture& picture) {
    // The pixel positions below hold only at this size. A failed ASSERT returns from this function
    // alone, before a pixel is read.
    ASSERT_EQ(picture.width, 540);
    ASSERT_EQ(picture.height, 960);
    // The world origin falls on pixel (270, 479) and picture rows grow downwards, hence the minus:
    // the box at (-2, 4) is read at (150, 239).
    const auto at = [&](float worldX, float worldZ) {
        return picture.At(static_cast<int>(270 + worldX * 60), static_cast<int>(479 - worldZ * 60));
    };
    EXPECT_TRUE(RedMost(at(-2, 4))) << "the box";
    EXPECT_TRUE(GreenMost(at(2, 4))) << "the sphere";
    EXPECT_TRUE(BlueMost(at(0, -4))) << "the cylinder";
    EXPECT_TRUE(Yellowish(at(1.27f, 0))) << "the blended ring marker";
    EXPECT_TRUE(Grey(at(0, 0))) << "the floor inside the ring";
    EXPECT_TRUE(Grey(at(0, 2)));
    // Pixel (5, 5) is about 4.4 units left of the origin and 7.9 up, in the border around the
    // floor; the match is exact, unlike the ranges above.
    EXPECT_EQ(picture.At(5, 5), glm::ivec3(26, 26, 38)) << "the camera's background colour";

    std::set<int> colours;
    for (std::size_t offset = 0; offset + 2 < picture.rgb.size(); offset += 3 * 97) {
        colours.insert(picture.rgb[offset] << 16 | picture.rgb[offset + 1] << 8 | picture.rgb[offset + 2]);
    }
    EXPECT_GT(colours.size(), 10u) << "the picture is not blank";
}

struct ScreenshotRun : ::testing::Test {
    std::filesystem::path folder = NewTemporaryFolder("screenshot");
    // GoogleTest builds a new fixture for each test, so each gets its own folder and removes it
    // afterwards, whether it passed or failed.
    ~ScreenshotRun() override { std::filesystem::remove_all(folder); }
    std::filesystem::path Shot() const { return folder / "shot.png"; }
    std::vector<std::string> Arguments() const {
        return {"--scene",      "scenes/render_test.json", "--frames",   "3",
                "--screenshot", Shot().string(),           "--data-dir", (folder / "data").string()};
    }
    // Driver libraries loaded by SDL keep allocations until exit, which the leak checker would report.
    std::vector<std::string> Environment(const std::string& videoDriver) const {
        return {"SDL_VIDEODRIVER=" + videoDriver, "ASAN_OPTIONS=detect_leaks=0",
                "XDG_RUNTIME_DIR=" + folder.string()};
    }
};

TEST_F(ScreenshotRun, WritesTheLastFrameWithoutAnXServer) {
    GameProcess game(Arguments(), Environment("offscreen"));
    ASSERT_EQ(game.Wait(), 0) << game.ErrorOutput();
    ExpectTheRenderTestScene(ReadPicture(Shot()));
}

TEST_F(ScreenshotRun, WritesTheLastFrameUnderXvfb) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    // Unsetting SDL_VIDEODRIVER stops an inherited value from steering SDL away from the Xvfb
    // display, and -a lets xvfb-run pick a free server number. The quotes keep paths with spaces
    // in one piece.
    std::string command = "env -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 XDG_RUNTIME_DIR='" +
                          folder.string() + "' xvfb-run -a '" + GameProcess::Executable().string() + "'";
    for (const std::string& argument : Arguments()) {
        command += " '" + argument + "'";
    }
    command += " 2>'" + (folder / "stderr.txt").string() + "'";
    const int status = std::system(command.c_str());
    // std::system gives a wait status, not the exit code: exit code 1 arrives as 256 on Linux, so
    // the macros unpack it.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(folder / "stderr.txt");
    ExpectTheRenderTestScene(ReadPicture(Shot()));
}

// The same environment makes a windowed run fail, which shows it really offers no graphics at all.
TEST_F(ScreenshotRun, AHeadlessRunNeedsNoGraphics) {
    const std::vector<std::string> noGraphics = {
        "SDL_VIDEODRIVER=unavailable",     "DISPLAY=",
        "LIBGL_DRIVERS_PATH=/nonexistent", "__EGL_VENDOR_LIBRARY_DIRS=/nonexistent",
        "ASAN_OPTIONS=detect_leaks=0",     "XDG_RUNTIME_DIR=" + folder.string()};
    const std::string data = (folder / "data").string();
    GameProcess headless(
        {"--headless", "--scene", "scenes/render_test.json", "--frames", "10", "--data-dir", data},
        noGraphics);
    EXPECT_EQ(headless.Wait(), 0) << headless.ErrorOutput();
    // Uses the same data folder as the headless run, which has already ended by its Wait above.
    GameProcess windowed({"--scene", "scenes/render_test.json", "--frames", "10", "--data-dir", data},
                         noGraphics);
    EXPECT_EQ(windowed.Wait(), 1);
}

TEST_F(ScreenshotRun, TheFlagNeedsAWindowAndAFrame) {
    GameProcess headless({"--headless", "--screenshot", Shot().string()});
    EXPECT_EQ(headless.Wait(), 64);
    EXPECT_THAT(headless.ErrorOutput(), HasSubstr("--screenshot needs a window"));
    GameProcess noFrame({"--screenshot", Shot().string(), "--frames", "0"});
    EXPECT_EQ(noFrame.Wait(), 64);
    EXPECT_THAT(noFrame.ErrorOutput(), HasSubstr("--screenshot needs at least one frame"));
    // Both refused runs were given this same path, so one check covers them.
    EXPECT_FALSE(std::filesystem::exists(Shot()));
}

} // namespace
} // namespace floorbound
