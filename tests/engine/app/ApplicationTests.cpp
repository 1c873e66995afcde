/*
 * Runs the whole application inside the test process on small scenes in a temporary folder, and
 * checks the state dump each run leaves behind. The test components add their own entries to that
 * dump; the RunFolder fixture writes the scene and the input script, builds the command line and
 * hands back the dump's text. A test that needs another scene overwrites scene.json before it
 * calls Run. Command-line parsing is checked separately, from a table of arguments and expected
 * errors.
 */
#include "engine/app/Application.h"
#include "engine/content/ContentTypes.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/ApplicationControl.h"
#include "engine/scene/Scene.h"
#include "engine/services/TimeSource.h"
#include "engine/ui/InterfaceSystem.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace floorbound {
namespace {

// Moves by the stick and at random in fixed steps, and spawns a marker from a routine: enough moving
// parts that any source of non-repeatability (time, order, random draws) shows in the dump.
class Wanderer : public Component {
public:
    // The fixture's scene sets this to 3, so the default does not apply there.
    float speed = 2;
    template <class Visitor> void Fields(Visitor& visit) { visit("speed", speed); }

    void Start() override {
        StartRoutine(SpawnMarkers());
        // The listener reads the position and the marker count when the dump is made, so it
        // reports the end of the run and not the state at Start.
        GetScene().onStateDump.AddListener(*this, [this](nlohmann::json& dump) {
            const glm::vec3 position = GetTransform().Position();
            dump["wanderer"] = {position.x, position.y, position.z};
            dump["markers"] = markers;
        });
    }
    void FixedUpdate() override {
        // The same generator feeds these steps and the marker waits. A change in how the two
        // interleave therefore shifts the later draws of both and shows in the dump.
        Random& random = *GetScene().Services().random;
        const glm::vec2 stick = GetScene().Services().input->Stick();
        const glm::vec3 step(stick.x + random.Range(-1.0f, 1.0f), 0, stick.y + random.Range(-1.0f, 1.0f));
        GetTransform().Translate(step * speed * GetTime().DeltaTime());
    }
    Routine SpawnMarkers() {
        while (true) {
            // The endless loop gives up control here on each pass, so it spawns one marker per
            // wait and does not block the frame.
            co_await Seconds(GetScene().Services().random->Range(0.1f, 0.5f));
            GetScene().CreateObject("Marker");
            ++markers;
        }
    }
    int markers = 0;
};

// Asks for one scene reload on its tenth frame; counts builds and quit notifications across scenes.
class Reloader : public Component {
public:
    // Static, because the reload replaces the component along with its scene and instance fields
    // would start over. Nothing resets them, so another test using Reloader has to allow for the
    // counts already there.
    static inline int builds = 0;
    static inline int quits = 0;
    static inline bool reloaded = false;
    void Awake() override {
        ++builds;
        GetScene().onApplicationQuit.AddListener(*this, [] { ++quits; });
    }
    void Update() override {
        // The frame count starts again in the rebuilt scene, so without the flag its tenth frame
        // would ask for another reload, and so on.
        if (!reloaded && GetTime().FrameCount() == 10) {
            reloaded = true;
            GetScene().Services().application->ReloadScene();
        }
    }
};

// Dumps the screen size that cameras (through the render system) and canvases (through the interface)
// fit themselves to, as they see it when the scene's objects wake.
class ScreenReporter : public Component {
public:
    void Awake() override {
        const glm::ivec2 render = GetScene().GetSystem<RenderSystem>()->ScreenSize();
        const glm::vec2 interface = GetScene().GetSystem<InterfaceSystem>()->ScreenSize();
        // The sizes are captured by value, so the dump shows what was known at Awake even if the
        // systems learn another size later.
        GetScene().onStateDump.AddListener(*this, [render, interface](nlohmann::json& dump) {
            dump["renderScreen"] = {render.x, render.y};
            dump["interfaceScreen"] = {interface.x, interface.y};
        });
    }
};

// Dumps how far the time source's "now" moved from the scene's start to the dump.
class ClockReader : public Component {
public:
    void Awake() override {
        const TimeSource& clock = *GetScene().Services().timeSource;
        startedAt = clock.UniversalNow();
        // The clock is captured by reference and read at dump time, so the time source has to live
        // until the dump is made.
        GetScene().onStateDump.AddListener(*this, [this, &clock](nlohmann::json& dump) {
            dump["clockSeconds"] = std::chrono::duration<double>(clock.UniversalNow() - startedAt).count();
        });
    }
    std::chrono::system_clock::time_point startedAt;
};

// The names must match the "type" strings in the scenes written below.
void RegisterTestTypes(ContentTypes& types) {
    types.RegisterComponent<Wanderer>("Wanderer");
    types.RegisterComponent<Reloader>("Reloader");
    types.RegisterComponent<ScreenReporter>("ScreenReporter");
    types.RegisterComponent<ClockReader>("ClockReader");
}

// GoogleTest builds a new fixture for each test, so each gets a folder of its own with a random
// number in its name, and a scene or script changed by one test does not reach the next.
struct RunFolder : ::testing::Test {
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("floorbound-app-" + std::to_string(std::random_device{}()));
    RunFolder() {
        std::filesystem::create_directories(root / "content");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a run opens it.
        std::ofstream(root / "content" / "scene.json")
            << R"({"name": "Test", "objects": [{"name": "Wanderer", "components": [{"type": "Wanderer", "speed": 3}]}]})";
        // Pushes the stick to +x at 0.5 seconds and to -y at 1.5 seconds.
        std::ofstream(root / "script.txt")
            << "{\"t\": 0.5, \"stick\": [1, 0]}\n{\"t\": 1.5, \"stick\": [0, -1]}\n";
    }
    ~RunFolder() override { std::filesystem::remove_all(root); }

    // Headless, or in a window when `extra` starts with "--windowed".
    std::string Run(const std::string& seed, const std::string& name, std::vector<std::string> extra = {}) {
        // Runs within one test share the data and content folders; only the dump is named per run,
        // and reusing a name overwrites the earlier dump.
        const std::string dump = (root / (name + ".json")).string();
        std::vector<std::string> arguments{"floorbound",     "--headless",
                                           "--frames",       "240",
                                           "--seed",         seed,
                                           "--data-dir",     (root / "data").string(),
                                           "--content",      (root / "content").string(),
                                           "--input-script", (root / "script.txt").string(),
                                           "--dump-state",   dump};
        if (!extra.empty() && extra.front() == "--windowed") {
            // An offscreen window: drawn each frame, with no display and no sound device needed.
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            setenv("ALSOFT_DRIVERS", "null", 1);
            // Held for the whole process: a driver unloaded with the window would leave its
            // allocations in an unknown module, where the leak checker cannot tell them apart.
            static const bool driverHeld =
                SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
            // SDL reads the driver variable when video starts, so it is set before the first
            // initialisation. The GL library can load only once video is up, hence the order of
            // the two calls.
            EXPECT_TRUE(driverHeld) << SDL_GetError();
            // Index 1 is "--headless" in the list above; a flag added before it would make this
            // erase the wrong one.
            arguments.erase(arguments.begin() + 1);
            // "--windowed" is a word of this helper, not passed on to the application.
            extra.erase(extra.begin());
        }
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        // The pointers refer to the strings in `arguments`, so this comes after the last insertion
        // and the list must not change until the run is over.
        std::vector<const char*> argv;
        for (const std::string& argument : arguments) {
            argv.push_back(argument.c_str());
        }
        // A non-fatal check, since GoogleTest's fatal ones need a function that returns void.
        EXPECT_EQ(RunApplication(static_cast<int>(argv.size()), argv.data(), RegisterTestTypes), 0);
        std::ifstream stream(dump);
        std::stringstream text;
        text << stream.rdbuf();
        // A dump that could not be opened gives an empty text.
        return text.str();
    }
};

TEST_F(RunFolder, HeadlessRunsWithTheSameSeedAndScriptGiveIdenticalDumps) {
    const std::string first = Run("7", "first");
    const std::string second = Run("7", "second");
    const std::string other = Run("8", "other");
    // Two missing dumps would also compare equal, so the first must have content.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    // Shows that the seed matters; a dump untouched by random draws would pass the comparison
    // above.
    EXPECT_NE(first, other);

    const nlohmann::json dump = nlohmann::json::parse(first);
    EXPECT_EQ(dump["frames"], 240);
    EXPECT_EQ(dump["scene"], "Test");
    // The 240 frames last 4 seconds and a wait is at most 0.5, so about eight markers is the low
    // end and the bound leaves room.
    EXPECT_GT(dump["markers"].get<int>(), 4);
    // The Wanderer itself plus its markers, which nothing here destroys.
    EXPECT_EQ(dump["objects"].get<int>(), 1 + dump["markers"].get<int>());
    // One second of full stick at speed 3 is worth about 3 units; the lower bound allows for the
    // random part pulling back.
    EXPECT_GT(dump["wanderer"][0].get<float>(), 1.0f) << "the scripted stick moved it to +x";
}

// The line is valid JSON with a key the script format does not accept, and the application must
// refuse it, not skip it.
TEST_F(RunFolder, ABadInputScriptIsAUsageError) {
    std::ofstream(root / "script.txt") << "{\"t\": 1, \"fly\": true}\n";
    const std::string dataFolder = (root / "data").string();
    const std::string contentFolder = (root / "content").string();
    const std::string script = (root / "script.txt").string();
    const char* argv[] = {"floorbound", "--headless",          "--data-dir",     dataFolder.c_str(),
                          "--content",  contentFolder.c_str(), "--input-script", script.c_str()};
    EXPECT_EQ(RunApplication(8, argv, RegisterTestTypes), Application::exitUsage);
}

TEST_F(RunFolder, AReloadBuildsTheSceneAgainWithoutQuittingAndKeepsTheFrameLimit) {
    std::ofstream(root / "content" / "scene.json")
        << R"({"name": "Test", "objects": [{"name": "Reloader", "components": [{"type": "Reloader"}]}]})";
    const std::string dump = Run("1", "reload");
    // One build at the start and one after the reload.
    EXPECT_EQ(Reloader::builds, 2);
    EXPECT_EQ(Reloader::quits, 1) << "only the end of the run is a quit";
    // The dump counts the frames of the last scene only, while the limit of 240 spans both: 240 -
    // 10 = 230.
    EXPECT_EQ(nlohmann::json::parse(dump)["frames"], 230)
        << "240 frames in all, 10 of them before the reload";
}

TEST_F(RunFolder, AHeadlessRunLaysOutForTheWindowSizeItIsGiven) {
    std::ofstream(root / "content" / "scene.json")
        << R"({"name": "Test", "objects": [{"name": "Screen", "components": [{"type": "ScreenReporter"}]}]})";
    // No size is passed here, so the first pair of checks fixes the default of 540x960; the second
    // run shows that the flag reaches both systems.
    const nlohmann::json standard = nlohmann::json::parse(Run("1", "standard"));
    EXPECT_EQ(standard["renderScreen"], nlohmann::json({540, 960}));
    EXPECT_EQ(standard["interfaceScreen"], nlohmann::json({540, 960}));
    const nlohmann::json tall = nlohmann::json::parse(Run("1", "tall", {"--window-size", "1080x2400"}));
    EXPECT_EQ(tall["renderScreen"], nlohmann::json({1080, 2400}));
    EXPECT_EQ(tall["interfaceScreen"], nlohmann::json({1080, 2400}));
}

TEST_F(RunFolder, OnTheFixedFrameTimeTheDateMovesOnWithTheFramesNotWithTheWallClock) {
    // Anything timed on the date (the character's survival cooldown) would otherwise play out
    // differently on a faster or busier machine, or in a window rather than headless.
    std::ofstream(root / "content" / "scene.json")
        << R"({"name": "Test", "objects": [{"name": "Clock", "components": [{"type": "ClockReader"}]}]})";
    for (const bool windowed : {false, true}) {
        const nlohmann::json dump = nlohmann::json::parse(Run(
            "1", "clock", windowed ? std::vector<std::string>{"--windowed"} : std::vector<std::string>{}));
        // 240 frames are exactly 4 seconds. The tolerance of a microsecond leaves no room for a
        // clock that follows real time.
        EXPECT_NEAR(dump["clockSeconds"].get<double>(), 240.0 / 60, 1e-6)
            << "240 frames of 1/60 s" << (windowed ? ", in a window" : "");
        EXPECT_NEAR(dump["unscaledTime"].get<double>(), 240.0 / 60, 1e-4);
    }
}

TEST(CommandLine, FlagsAndTheirErrors) {
    struct Case {
        std::vector<const char*> argv;
        bool parses;
        // A part of the expected message, so the wording around it may change.
        const char* error;
    };
    // Failing rows tell apart a missing value, a malformed one, one out of range and a flag
    // without the flag it depends on. "--runs 0" and "--runs two", for example, get different
    // messages.
    const Case cases[] = {
        {{"floorbound", "--headless", "--frames", "10", "--seed", "3"}, true, ""},
        {{"floorbound", "--frames"}, false, "--frames needs a value"},
        {{"floorbound", "--frames", "-1"}, false, "--frames takes a whole number"},
        {{"floorbound", "--seed", "x"}, false, "--seed takes a whole number"},
        {{"floorbound", "--fast"}, false, "unknown flag --fast"},
        {{"floorbound", "--headless", "--bot", "--runs", "3"}, true, ""},
        {{"floorbound", "--bot", "--runs", "0"}, false, "--runs takes a whole number of runs, 1 or more"},
        {{"floorbound", "--bot", "--runs", "two"}, false, "--runs takes a whole number"},
        {{"floorbound", "--runs", "2"}, false, "--runs counts the bot's runs and needs --bot"},
        {{"floorbound", "--headless", "--bot", "--bot-upgrades", "random"}, true, ""},
        {{"floorbound", "--bot-upgrades", "random"}, false, "--bot-upgrades chooses how the bot takes"},
        {{"floorbound", "--bot", "--bot-upgrades", "best"},
         false,
         "--bot-upgrades takes preferences or random"},
        {{"floorbound", "--bot", "--bot-upgrades"}, false, "--bot-upgrades needs a value"},
        {{"floorbound", "--headless", "--window-size", "1080x2400"}, true, ""},
        {{"floorbound", "--window-size", "0x10"}, false, "--window-size takes WIDTHxHEIGHT"},
        {{"floorbound", "--window-size", "abc"}, false, "--window-size takes WIDTHxHEIGHT"},
        {{"floorbound", "--window-size", "540x"}, false, "--window-size takes WIDTHxHEIGHT"},
        {{"floorbound", "--window-size", "-540x960"}, false, "--window-size takes WIDTHxHEIGHT"},
        {{"floorbound", "--window-size", "540x960x2"}, false, "--window-size takes WIDTHxHEIGHT"},
        {{"floorbound", "--window-size", "99999x960"}, false, "each side 1 to 16384"},
        {{"floorbound", "--window-size"}, false, "--window-size needs a value"},
        {{"floorbound", "--headless", "--replay", "a.jsonl", "--force", "--record", "b.jsonl"}, true, ""},
        {{"floorbound", "--replay", "a.jsonl", "--bot"},
         false,
         "cannot be used with --bot or --input-script"},
        {{"floorbound", "--replay", "a.jsonl", "--input-script", "s"}, false, "cannot be used with --bot"},
        {{"floorbound", "--force"}, false, "--force replays a replay recorded on other content and needs"},
        {{"floorbound", "--replay", ""}, false, "--replay needs a path"},
    };
    for (const Case& testCase : cases) {
        // Fresh for each row, so that no option or message carries over from the row before.
        ApplicationOptions options;
        std::string error;
        EXPECT_EQ(
            ParseCommandLine(static_cast<int>(testCase.argv.size()), testCase.argv.data(), options, error),
            testCase.parses)
            << testCase.argv.back();
        EXPECT_NE(error.find(testCase.error), std::string::npos) << error;
    }
    ApplicationOptions options;
    std::string error;
    const char* argv[] = {"floorbound", "--window-size", "1080x2400"};
    // Fatal, because the size below means nothing if parsing failed.
    ASSERT_TRUE(ParseCommandLine(3, argv, options, error));
    EXPECT_EQ(options.windowSize, glm::ivec2(1080, 2400));
    const char* badSize[] = {"floorbound", "--window-size", "0x10"};
    // The same kind of error through the full entry point: a size that does not parse ends in the
    // usage exit code.
    EXPECT_EQ(RunApplication(3, badSize, RegisterTestTypes), Application::exitUsage);
}

} // namespace
} // namespace floorbound
