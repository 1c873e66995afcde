/*
 * Plays scripted input into the headless game and judges its sound by numbers in the state dump:
 * mixer decibels, channel volumes, the level of the mix and counts of started effects. Play
 * launches one process and returns its final state; PlayScript adds a script and a scene with
 * development keys on top of it. Every launch begins at the start menu, so a test that looks at
 * several moments replays the same script for different numbers of frames. The save folder lasts
 * for one test, which lets a later launch see settings stored by an earlier one.
 */
#include "GameProcess.h"
#include "SceneCopy.h"
#include "engine/services/PreferencesStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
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

// The shipped game headless, its sound mixed on a loopback device frame by frame, its save kept in one
// folder between runs.
struct AudioRun : ::testing::Test {
    // The test framework makes a new fixture object for each test, so launches within a test share
    // this folder while separate tests do not.
    std::filesystem::path folder = NewTemporaryFolder("audio");
    ~AudioRun() override { std::filesystem::remove_all(folder); }

    nlohmann::json Play(const std::vector<std::string>& flags) const {
        const std::filesystem::path dump = folder / "dump.json";
        std::vector<std::string> arguments{"--headless",   "--audio-loopback",
                                           "--data-dir",   (folder / "data").string(),
                                           "--dump-state", dump.string()};
        arguments.insert(arguments.end(), flags.begin(), flags.end());
        // Switches off leak detection in case the game is built with AddressSanitizer, where a
        // reported leak would make the exit code non-zero and fail the check below. Other builds
        // ignore the variable.
        GameProcess game(arguments, {"ASAN_OPTIONS=detect_leaks=0"});
        EXPECT_EQ(game.Wait(), 0) << game.ErrorOutput();
        return nlohmann::json::parse(ReadFile(dump));
    }
    nlohmann::json PlayScript(const std::vector<std::string>& lines, int frames) const {
        const std::filesystem::path script = folder / "input.txt";
        std::ofstream out(script);
        for (const std::string& line : lines) {
            out << line << "\n";
        }
        // Closing writes out the buffered lines. The stream would otherwise stay open until the
        // function returns, and the game could read an incomplete script.
        out.close();
        nlohmann::json scene = nlohmann::json::parse(ReadFile("content/scene.json"));
        testing::AddDevelopmentRunKeys(scene, "testing/stand_in_character");
        const std::filesystem::path sceneFile = folder / "run_keys.json";
        std::ofstream(sceneFile) << scene.dump();
        // The window size is fixed because scripts may press at pixel positions, which hit the
        // intended control at this size alone.
        return Play({"--frames", std::to_string(frames), "--input-script", script.string(), "--scene",
                     sceneFile.string(), "--window-size", "540x960"});
    }
};

constexpr float fullMusicDecibels = -3; // the mixer's authored "MusicVolume"
// The music slides up from this level when a run starts and down to it when the run ends. Before
// the first run the mixer stands at the full level instead.
constexpr float lowMusicDecibels = -40;

TEST_F(AudioRun, TheMusicSlidesUpWhenARunStartsAndDownWhenItEnds) {
    const nlohmann::json menu = PlayScript({}, 120);
    EXPECT_TRUE(menu["audio"]["enabled"].get<bool>()) << "no stored setting means audio on";
    EXPECT_FLOAT_EQ(menu["audio"]["musicVolumeDb"].get<float>(), fullMusicDecibels);
    EXPECT_FLOAT_EQ(menu["audio"]["music"].get<float>(), 0.4f) << "the in-game loop is soft in the menus";
    EXPECT_FLOAT_EQ(menu["audio"]["ambient"].get<float>(), 0);
    const float menuLevel = menu["audio"]["mixLevel"].get<float>();
    EXPECT_GT(menuLevel, 0) << "the calm loop and the soft music are heard in the menus";

    // Half a second into the run the music is half-way up its one-second slide, and up after it.
    const std::vector<std::string> start{R"({"t": 2.6, "tap": "Canvas/Start Menu"})",
                                         R"({"t": 3.5, "tap": "Canvas/Main Menu/Safe area/Play"})"};
    // At 60 frames a second, 240 frames end at 4.0 seconds, half a second after the tap on Play,
    // and 480 end at 8.0, long after the slide has finished.
    const nlohmann::json sliding = PlayScript(start, 240);
    const nlohmann::json playing = PlayScript(start, 480);
    ASSERT_EQ(playing["screen"], "inGame");
    // Both bounds are strict, so a mixer that jumps straight to either end of the slide fails.
    EXPECT_GT(sliding["audio"]["musicVolumeDb"].get<float>(), lowMusicDecibels);
    EXPECT_LT(sliding["audio"]["musicVolumeDb"].get<float>(), fullMusicDecibels);
    EXPECT_FLOAT_EQ(playing["audio"]["musicVolumeDb"].get<float>(), fullMusicDecibels);
    EXPECT_FLOAT_EQ(playing["audio"]["music"].get<float>(), 1);
    EXPECT_FLOAT_EQ(playing["audio"]["ambient"].get<float>(), 1);
    EXPECT_GT(playing["audio"]["mixLevel"].get<float>(), menuLevel) << "the music is up in a run";

    // The run ends (the development key) and the game goes on two seconds.
    std::vector<std::string> ending = start;
    // The menu taps are kept in front of the key, because this launch too has to get from the
    // start menu into a run before there is one to end.
    ending.push_back(R"({"t": 8.5, "key": "F5"})");
    const nlohmann::json ended = PlayScript(ending, 60 * 11);
    EXPECT_FLOAT_EQ(ended["audio"]["musicVolumeDb"].get<float>(), lowMusicDecibels);
    EXPECT_FLOAT_EQ(ended["audio"]["music"].get<float>(), 0.4f);
    EXPECT_FLOAT_EQ(ended["audio"]["ambient"].get<float>(), 0);
    EXPECT_LT(ended["audio"]["mixLevel"].get<float>(), playing["audio"]["mixLevel"].get<float>());
}

TEST_F(AudioRun, TheStartMenuSwitchSilencesEveryChannelAndTheSettingIsKept) {
    // A press on the switch at the start menu's top right (540 x 960 pixels, y up).
    const std::vector<std::string> switchTap{R"({"t": 1.0, "press": [453, 858]})",
                                             R"({"t": 1.1, "release": true})"};
    // The press and release fall at 1.0 and 1.1 seconds, and the launch lasts two, which leaves
    // time for the switch to act before the state is written.
    const nlohmann::json off = PlayScript(switchTap, 120);
    EXPECT_FALSE(off["audio"]["enabled"].get<bool>());
    EXPECT_TRUE(off["audio"]["musicMuted"].get<bool>());
    EXPECT_TRUE(off["audio"]["sfxMuted"].get<bool>());
    EXPECT_TRUE(off["startMenuOpen"].get<bool>()) << "the switch is not a tap that starts the game";
    EXPECT_EQ(off["audio"]["mixLevel"].get<float>(), 0) << "every channel is silent";

    {
        // The block closes the store before the next launch opens the same database.
        const PreferencesStore::OpenResult stored =
            PreferencesStore::Open(folder / "data" / "preferences.db");
        ASSERT_TRUE(stored.store) << stored.error;
        // The fallback of 1 means on, so reading 0 shows that the setting was really written and
        // is not just absent.
        EXPECT_EQ(stored.store->GetInt("audioEnabled", 1), 0);
    }

    const nlohmann::json next = PlayScript({}, 30);
    EXPECT_FALSE(next["audio"]["enabled"].get<bool>()) << "the next launch reads the stored setting";
    EXPECT_TRUE(next["audio"]["sfxMuted"].get<bool>());
    EXPECT_EQ(next["audio"]["mixLevel"].get<float>(), 0);

    // The same tap switches the sound back on, because the launch began with the stored off state.
    // This shows the switch toggles what was loaded.
    const nlohmann::json on = PlayScript(switchTap, 120);
    EXPECT_TRUE(on["audio"]["enabled"].get<bool>());
    EXPECT_FALSE(on["audio"]["musicMuted"].get<bool>());
    EXPECT_GT(on["audio"]["mixLevel"].get<float>(), 0);
}

// The effect clips in the order they were first started, from the traced states.
std::vector<std::string> EffectsInOrder(const std::string& traceText) {
    // A list with a linear search keeps the order of first appearance, which a set would lose.
    // Effects that first appear in the same traced state are added in the order of their names, so
    // their real order within that state is not known.
    std::vector<std::string> heard;
    std::istringstream lines(traceText);
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json state = nlohmann::json::parse(line);
        for (const auto& [name, count] : state["audio"]["effectsStarted"].items()) {
            if (std::find(heard.begin(), heard.end(), name) == heard.end()) {
                heard.push_back(name);
            }
        }
    }
    return heard;
}

TEST_F(AudioRun, ButtonTapsTheUpgradeArrowAndTheChoicePanelAreHeard) {
    // Through the menus (two taps), F2 clears the courtyard, the character walks into the arrow and a
    // card is tapped.
    nlohmann::json scene = nlohmann::json::parse(ReadFile("content/scene.json"));
    // Forces a known room, so that the timed walk in the script leads to the arrow.
    testing::OverrideLevelController(
        scene, {{"forceTestLevel", true}, {"testLevelTemplate", "rooms/room_01_courtyard"}});
    testing::AddDevelopmentRunKeys(scene, nullptr);
    // The temporary stream is destroyed at the end of the statement, which writes the file out
    // before the game is launched.
    std::ofstream(folder / "scene.json") << scene.dump();
    std::ofstream(folder / "input.txt")
        << R"({"t": 2.6, "tap": "Canvas/Start Menu"})" << '\n'
        << R"({"t": 3.5, "tap": "Canvas/Main Menu/Safe area/Play"})" << '\n'
        << R"({"t": 5.5, "key": "F2"})" << '\n'
        << R"({"t": 6.0, "stick": [0, 1]})" << '\n'
        << R"({"t": 10.5, "stick": [0, 0]})" << '\n'
        << R"({"t": 11.0, "tap": "Canvas/InGame/UpgradePanel/Cards/Choice 1"})" << '\n';
    const std::filesystem::path trace = folder / "trace.jsonl";
    // 720 frames are twelve seconds, which leaves one second after the tap on the card. The fixed
    // seed keeps the random draws the same from one test run to the next.
    const nlohmann::json end =
        Play({"--frames", "720", "--seed", "3", "--scene", (folder / "scene.json").string(), "--input-script",
              (folder / "input.txt").string(), "--trace-state", trace.string()});
    ASSERT_FALSE(end["upgradesChosen"].empty()) << "the character never took the offer";
    const nlohmann::json& started = end["audio"]["effectsStarted"];
    // The default of 0 lets a clip that was not started fail the comparison instead of throwing.
    // The taps are checked with a lower bound, the two clips below for exactly one start.
    EXPECT_GE(started.value("tap", 0), 3) << "the two menu buttons and the card";
    EXPECT_EQ(started.value("upgrade_arrow", 0), 1) << "the arrow dropping in";
    EXPECT_EQ(started.value("upgrade_panel", 0), 1) << "the panel opening";
    const std::vector<std::string> heard = EffectsInOrder(ReadFile(trace));
    // Captures the list by reference so that all positions belong to the same vector and can be
    // compared. A name that was not heard gives the end position, which lies behind every real
    // one.
    const auto at = [&heard](const std::string& name) { return std::find(heard.begin(), heard.end(), name); };
    EXPECT_LT(at("tap"), at("upgrade_arrow"));
    EXPECT_LT(at("upgrade_arrow"), at("upgrade_panel"));
}

TEST_F(AudioRun, AReloadedSceneGoesOnWithTheMusicWhereItWas) {
    // The run starts at 3.5 s and its music slides up until 4.5 s; the save game is wiped (which builds
    // the scene again) half-way up. Compared with the same frames played without the wipe.
    const std::vector<std::string> start{R"({"t": 2.6, "tap": "Canvas/Start Menu"})",
                                         R"({"t": 3.5, "tap": "Canvas/Main Menu/Safe area/Play"})"};
    std::vector<std::string> wiping = start;
    wiping.push_back(R"({"t": 4.0, "cheat": "Wipe the save game"})");
    // The wipe comes at 4.0 seconds. 255 frames end at 4.25, with the slide still under way, and
    // 300 end at 5.0, when it has finished, so both a slide in progress and its final level are
    // compared.
    for (const int frames : {255, 300}) {
        SCOPED_TRACE(frames);
        const nlohmann::json kept = PlayScript(start, frames);
        const nlohmann::json reloaded = PlayScript(wiping, frames);
        ASSERT_EQ(kept["screen"], "inGame");
        // Shows that the wipe took effect. Without it the two launches would match for the trivial
        // reason that nothing had been reloaded.
        ASSERT_NE(reloaded["screen"], "inGame") << "the wipe built the scene again, at its start menu";
        EXPECT_NEAR(reloaded["audio"]["musicVolumeDb"].get<float>(),
                    kept["audio"]["musicVolumeDb"].get<float>(), 0.5f)
            << "the mixer's slide goes on rather than starting again from the low level";
        // The channel volumes have to match as well, although one launch is in a run and the other
        // back at the start menu.
        EXPECT_FLOAT_EQ(reloaded["audio"]["music"].get<float>(), kept["audio"]["music"].get<float>());
        EXPECT_FLOAT_EQ(reloaded["audio"]["ambient"].get<float>(), kept["audio"]["ambient"].get<float>());
        EXPECT_NEAR(reloaded["audio"]["musicPosition"].get<float>(),
                    kept["audio"]["musicPosition"].get<float>(), 0.05f)
            << "the music plays on rather than from its start";
        EXPECT_GT(reloaded["audio"]["mixLevel"].get<float>(), 0);
    }
}

} // namespace
} // namespace floorbound
