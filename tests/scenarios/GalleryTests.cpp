#include "GameProcess.h"
#include "Picture.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <set>

namespace floorbound {
namespace {

using testing::GameProcess;
using testing::NewTemporaryFolder;
using testing::ReadFile;

// The gallery's button is at the bottom centre of the 540 x 960 screen, pointer positions from the
// bottom-left. A press at 1 s and a release a few frames later is one click.
constexpr const char* pressOnTheButton = R"({"t": 1.0, "press": [270, 105]}
{"t": 1.05, "release": true}
)";
constexpr const char* pressBesideTheButton = R"({"t": 1.0, "press": [60, 105]}
{"t": 1.05, "release": true}
)";
// 0.32 s after the click: the burst's particles all live (they live 0.8 s and more) and the jump,
// 0.7 s long, is under way.
constexpr int framesAfterTheClick = 82;

struct GalleryRun : ::testing::Test {
    std::filesystem::path folder = NewTemporaryFolder("gallery");
    ~GalleryRun() override { std::filesystem::remove_all(folder); }

    std::filesystem::path Script(const std::string& text) const {
        const std::filesystem::path file = folder / "input.txt";
        std::ofstream(file) << text;
        return file;
    }
    std::vector<std::string> Arguments(const std::filesystem::path& script) const {
        return {"--scene",        "scenes/gallery.json", "--frames",   std::to_string(framesAfterTheClick),
                "--input-script", script.string(),       "--data-dir", (folder / "data").string()};
    }
};

// --- the click, headless ------------------------------------------------------------------------

struct ClickCase {
    const char* name;
    const char* script;
    bool clicked;
};

class GalleryClick : public GalleryRun, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(GalleryClick, TheButtonRestartsTheJumpBurstsTheSparksAndPlaysTheChime) {
    const std::filesystem::path dump = folder / "dump.json";
    std::vector<std::string> arguments = Arguments(Script(GetParam().script));
    arguments.insert(arguments.end(), {"--headless", "--dump-state", dump.string()});
    GameProcess game(arguments);
    ASSERT_EQ(game.Wait(), 0) << game.ErrorOutput();
    EXPECT_EQ(game.ErrorOutput(), "") << "the gallery loads and runs without a warning";

    const nlohmann::json gallery = nlohmann::json::parse(ReadFile(dump)).at("gallery");
    const bool clicked = GetParam().clicked;
    EXPECT_EQ(gallery.at("tweens").at("Jump").at("restarts"), clicked ? 1 : 0);
    EXPECT_EQ(gallery.at("tweens").at("Jump").at("playing"), clicked) << "the crate's jump waits for a click";
    EXPECT_EQ(gallery.at("tweens").at("Press").at("restarts"), clicked ? 1 : 0);
    EXPECT_EQ(gallery.at("bursts").at("Sparks").at("emitted"), clicked ? 80 : 0);
    EXPECT_EQ(gallery.at("bursts").at("Sparks").at("alive"), clicked ? 80 : 0);
    EXPECT_EQ(gallery.at("sounds").at("Jump button").at("plays"), clicked ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, GalleryClick,
                         ::testing::Values(ClickCase{"NoPress", "", false},
                                           ClickCase{"PressOnTheButton", pressOnTheButton, true},
                                           ClickCase{"PressBesideTheButton", pressBesideTheButton, false}),
                         [](const auto& test) { return std::string(test.param.name); });

// --- the picture, in a window -------------------------------------------------------------------

using testing::Picture;
using testing::ReadPicture;

bool Dominant(const glm::ivec3& colour, int channel) {
    const int other1 = colour[(channel + 1) % 3];
    const int other2 = colour[(channel + 2) % 3];
    return colour[channel] > 120 && colour[channel] > other1 + 80 && colour[channel] > other2 + 80;
}
bool White(const glm::ivec3& colour) {
    return colour.r > 235 && colour.g > 235 && colour.b > 235;
}
// The sparks' yellow to orange; the floor and the shadows are cool greys.
bool Warm(const glm::ivec3& colour) {
    return colour.r > colour.g + 40 && colour.g > colour.b + 20;
}

enum class VideoDriver { offscreen, xvfb };

class GalleryScreenshot : public GalleryRun, public ::testing::WithParamInterface<VideoDriver> {
protected:
    // Runs the gallery in a window and writes its last frame; the exit status, with the errors.
    int RunWindowed(const std::filesystem::path& shot, std::string& errors) const {
        std::vector<std::string> arguments = Arguments(Script(pressOnTheButton));
        arguments.insert(arguments.end(), {"--screenshot", shot.string()});
        // Driver libraries loaded by SDL keep allocations until exit, which the leak checker would report.
        const std::string leaks = "ASAN_OPTIONS=detect_leaks=0";
        const std::string runtime = "XDG_RUNTIME_DIR=" + folder.string();
        if (GetParam() == VideoDriver::offscreen) {
            GameProcess game(arguments, {"SDL_VIDEODRIVER=offscreen", leaks, runtime});
            const int status = game.Wait();
            errors = game.ErrorOutput();
            return status;
        }
        std::string command = "env -u SDL_VIDEODRIVER " + leaks + " '" + runtime + "' xvfb-run -a '" +
                              GameProcess::Executable().string() + "'";
        for (const std::string& argument : arguments) {
            command += " '" + argument + "'";
        }
        command += " 2>'" + (folder / "stderr.txt").string() + "'";
        const int status = std::system(command.c_str());
        errors = ReadFile(folder / "stderr.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    }
};

TEST_P(GalleryScreenshot, ShowsTheShapesTheLabelTheButtonAndTheBurst) {
    if (GetParam() == VideoDriver::xvfb && std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    const std::filesystem::path shot = folder / "gallery.png";
    std::string errors;
    ASSERT_EQ(RunWindowed(shot, errors), 0) << errors;
    const Picture picture = ReadPicture(shot);
    ASSERT_EQ(picture.width, 540);
    ASSERT_EQ(picture.height, 960);

    std::set<int> colours;
    for (std::size_t offset = 0; offset + 2 < picture.rgb.size(); offset += 3 * 97) {
        colours.insert(picture.rgb[offset] << 16 | picture.rgb[offset + 1] << 8 | picture.rgb[offset + 2]);
    }
    EXPECT_GT(colours.size(), 10u) << "the picture is not blank";

    // Pixel positions are where the gallery's camera puts its objects on a 540 x 960 screen.
    EXPECT_TRUE(Dominant(picture.At(78, 252), 0)) << "the red box";
    EXPECT_TRUE(Dominant(picture.At(175, 252), 1)) << "the green sphere";
    EXPECT_TRUE(Dominant(picture.At(270, 230), 2)) << "the blue capsule";
    EXPECT_TRUE(Dominant(picture.At(150, 850), 2)) << "the button's face, away from its text";

    // The white title against a band of floor of the same size, which has no white at all.
    EXPECT_GT(picture.CountIn({20, 25}, {520, 100}, White), 1000) << "the title label";
    EXPECT_EQ(picture.CountIn({20, 500}, {520, 575}, White), 0) << "the floor";

    // Left of the crate's foot only the floor shows until the burst's sparks fly there.
    EXPECT_GT(picture.CountIn({150, 380}, {226, 500}, Warm), 100) << "the sparks of the click";
}

INSTANTIATE_TEST_SUITE_P(Drivers, GalleryScreenshot,
                         ::testing::Values(VideoDriver::offscreen, VideoDriver::xvfb), [](const auto& test) {
                             return std::string(test.param == VideoDriver::offscreen ? "Offscreen" : "Xvfb");
                         });

} // namespace
} // namespace floorbound
