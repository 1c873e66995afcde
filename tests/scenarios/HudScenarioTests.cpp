#include "GameProcess.h"
#include "Picture.h"
#include "SceneCopy.h"
#include "ScreenChecks.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

namespace floorbound {
namespace {

using testing::AddDevelopmentRunKeys;
using testing::GameProcess;
using testing::NewTemporaryFolder;
using testing::Picture;
using testing::ReadFile;
using testing::ReadPicture;

using testing::ExpectTheGameOverScreen;
using testing::ExpectTheInGameScreen;
using testing::ExpectTheMainMenu;
using testing::Green;
using testing::OffscreenEnvironment;
using testing::ScreenEdge;
using testing::ShareIn;

// The real scene with the development keys (F2 kills every enemy, F3 walks into the level end, F4
// kills the character); every run starts the way a player does, through the start and main menus.
struct HudRun : ::testing::Test {
    std::filesystem::path folder = NewTemporaryFolder("hud");
    ~HudRun() override { std::filesystem::remove_all(folder); }

    std::string Scene() const {
        nlohmann::json scene = nlohmann::json::parse(ReadFile("content/scene.json"));
        AddDevelopmentRunKeys(scene, "testing/stand_in_character");
        std::ofstream(folder / "scene.json") << scene.dump(2);
        return (folder / "scene.json").string();
    }
    // Timed input lines after the menus: the run starts at 3.5 s.
    std::string Script(const std::vector<std::string>& lines) const {
        std::ofstream script(folder / "input.txt");
        script << R"({"t": 2.6, "tap": "Canvas/Start Menu"})" << '\n'
               << R"({"t": 3.5, "tap": "Canvas/Main Menu/Safe area/Play"})" << '\n';
        for (const std::string& line : lines) {
            script << line << '\n';
        }
        return (folder / "input.txt").string();
    }
    static std::string Key(double time, const std::string& key) {
        return R"({"t": )" + std::to_string(time) + R"(, "key": ")" + key + R"("})";
    }
    static std::string Tap(double time, const std::string& path) {
        return R"({"t": )" + std::to_string(time) + R"(, "tap": ")" + path + R"("})";
    }
    // One headless run of `frames` frames (60 a second) from a fresh save; its state dump.
    nlohmann::json Run(const std::vector<std::string>& lines, int frames) {
        const std::filesystem::path dump = folder / ("dump" + std::to_string(frames) + ".json");
        GameProcess game({"--headless", "--frames", std::to_string(frames), "--scene", Scene(),
                          "--input-script", Script(lines), "--data-dir",
                          (folder / ("data" + std::to_string(frames))).string(), "--dump-state",
                          dump.string()},
                         {"ASAN_OPTIONS=detect_leaks=0"});
        EXPECT_EQ(game.Wait(), 0) << game.ErrorOutput();
        return nlohmann::json::parse(ReadFile(dump));
    }
    static std::vector<std::pair<int, std::string>> Strip(const nlohmann::json& dump) {
        std::vector<std::pair<int, std::string>> strip;
        for (const nlohmann::json& item : dump.at("floorStrip")) {
            strip.emplace_back(item.at("floor").get<int>(), item.at("icon").is_null() ? "" : item.at("icon"));
        }
        return strip;
    }
    static double RunCoins(const nlohmann::json& dump) {
        return dump.at("runCoins").at("coreValue").get<double>();
    }
};

using FloorStrip = std::vector<std::pair<int, std::string>>;

// Clearing floor 1 and walking through its gateway, with the shipped world (bosses every 5 floors,
// treasure on floor 3, upgrades offered after floors 1, 2, 4, 5, 6, 7, ...). Frame 370 falls into the fade-in
// of the hand-off, 400 into the wait behind the cover, 600 after the fade and the strip's slide.
TEST_F(HudRun, TheLevelHandOffHappensBehindAFadeWithTimeFrozenAndTheStripSlidesOn) {
    const std::vector<std::string> leaveFloorOne = {Key(5.5, "F2"), Key(6.0, "F3")};
    const nlohmann::json fadingIn = Run(leaveFloorOne, 370);
    const nlohmann::json covered = Run(leaveFloorOne, 400);
    const nlohmann::json after = Run(leaveFloorOne, 600);

    EXPECT_EQ(
        Strip(fadingIn),
        (FloorStrip{
            {1, "Player"}, {2, "Upgrade"}, {3, "Treasure"}, {4, "Upgrade"}, {5, "Boss"}, {6, "Upgrade"}}));
    EXPECT_EQ(
        Strip(after),
        (FloorStrip{
            {2, "Player"}, {3, "Treasure"}, {4, "Upgrade"}, {5, "Boss"}, {6, "Upgrade"}, {7, "Upgrade"}}));

    EXPECT_TRUE(fadingIn.at("fading"));
    EXPECT_TRUE(covered.at("fading"));
    EXPECT_EQ(fadingIn.at("roomName"), "rooms/room_03_crossing") << "not built before the screen is covered";
    EXPECT_NE(covered.at("roomName"), fadingIn.at("roomName")) << "the next room is built behind the cover";
    EXPECT_EQ(covered.at("level"), 2);
    EXPECT_EQ(covered.at("time"), fadingIn.at("time")) << "game time stands still while the fade runs";
    EXPECT_LT(covered.at("time").get<double>(), covered.at("unscaledTime").get<double>() - 0.4);

    EXPECT_FALSE(after.at("fading"));
    EXPECT_GT(after.at("time").get<double>(), covered.at("time").get<double>())
        << "time runs after the fade-out";
    EXPECT_EQ(after.at("screen"), "inGame");
}

TEST_F(HudRun, QuittingFromThePauseMenuDropsTheRunsCoins) {
    const std::vector<std::string> quit = {
        Key(5.5, "F2"), Tap(9.0, "Canvas/InGame/HUD/Pause"),
        Tap(9.5, "Canvas/InGame/PauseMenu/Screen/Panel/Quit"),
        Tap(10.0, "Canvas/InGame/PauseMenu/Screen/Confirmation/Panel/Quit")};
    const nlohmann::json paused = Run(quit, 580);
    ASSERT_EQ(paused.at("screen"), "paused");
    ASSERT_GT(RunCoins(paused), 0) << "the run has coins to lose";

    const nlohmann::json quitted = Run(quit, 780);
    EXPECT_EQ(quitted.at("screen"), "mainMenu");
    EXPECT_EQ(quitted.at("purse"), 0);
    EXPECT_EQ(RunCoins(quitted), 0);
    EXPECT_FALSE(quitted.at("fading"));
}

TEST_F(HudRun, LeavingTheGameOverScreenPaysTheRunsCoinsIntoThePurse) {
    const std::vector<std::string> die = {Key(5.5, "F2"), Key(9.0, "F4"),
                                          Tap(11.0, "Canvas/InGame/GameOver/Screen/Panel/Continue")};
    const nlohmann::json gameOver = Run(die, 620);
    ASSERT_EQ(gameOver.at("screen"), "gameOver");
    const double coins = RunCoins(gameOver);
    ASSERT_GT(coins, 0);

    const nlohmann::json left = Run(die, 840);
    EXPECT_EQ(left.at("screen"), "mainMenu");
    EXPECT_EQ(left.at("purse"), coins);
    EXPECT_EQ(RunCoins(left), 0);
}

// Escape steps back as a desktop player expects: it pauses, closes the quit question without leaving
// the pause menu, and resumes.
TEST_F(HudRun, EscapePausesClosesTheQuitQuestionAndResumes) {
    const std::vector<std::string> keys = {Key(5.0, "Escape"),
                                           Tap(6.0, "Canvas/InGame/PauseMenu/Screen/Panel/Quit"),
                                           Key(6.5, "Escape"), Key(7.5, "Escape")};
    EXPECT_EQ(Run(keys, 350).at("screen"), "paused");
    EXPECT_EQ(Run(keys, 420).at("screen"), "paused")
        << "the first Escape after Quit only closes the question";
    const nlohmann::json resumed = Run(keys, 500);
    EXPECT_EQ(resumed.at("screen"), "inGame");
    EXPECT_EQ(resumed.at("purse"), 0) << "nothing was quit";
}

// Walking out under the room-cleared banner: time stands still behind the fade, and the banner must
// not come along into the next room.
TEST_F(HudRun, TheRoomClearedBannerStaysWithItsRoom) {
    const std::vector<std::string> leaveFloorOne = {Key(5.5, "F2"), Key(6.0, "F3")};
    EXPECT_TRUE(Run(leaveFloorOne, 340).at("roomClearedBanner"));
    const nlohmann::json next = Run(leaveFloorOne, 600);
    ASSERT_EQ(next.at("level"), 2);
    EXPECT_FALSE(next.at("fading"));
    EXPECT_FALSE(next.at("roomClearedBanner"));
}

// The in-game and game-over screens as drawn in a window (offscreen, no X server), 540 x 960 unless
// `windowSize` ("WIDTHxHEIGHT") says otherwise.
struct HudScreenshot : HudRun {
    Picture Shoot(const std::vector<std::string>& lines, int frames, const std::string& name,
                  const std::string& windowSize = "") {
        const std::filesystem::path shot =
            std::filesystem::temp_directory_path() / ("floorbound-" + name + ".png");
        std::vector<std::string> arguments{
            "--frames",       std::to_string(frames), "--scene",    Scene(),
            "--input-script", Script(lines),          "--data-dir", (folder / ("data-" + name)).string(),
            "--screenshot",   shot.string()};
        if (!windowSize.empty()) {
            arguments.insert(arguments.end(), {"--window-size", windowSize});
        }
        GameProcess game(arguments, OffscreenEnvironment(folder));
        EXPECT_EQ(game.Wait(), 0) << game.ErrorOutput();
        std::cout << "screenshot: " << shot.string() << '\n';
        return ReadPicture(shot);
    }
};

TEST_F(HudScreenshot, TheInGameScreenShowsTheCounterTheStripAndTheStick) {
    const Picture picture = Shoot({}, 420, "hud-in-game");
    ASSERT_EQ(picture.width, 540);
    ASSERT_EQ(picture.height, 960);
    ExpectTheInGameScreen(picture);
}

TEST_F(HudScreenshot, TheGameOverScreenShowsTheFloorAndTheContinueButton) {
    const Picture picture = Shoot({Key(5.5, "F2"), Key(6.5, "F4")}, 540, "hud-game-over");
    ASSERT_EQ(picture.width, 540);
    ExpectTheGameOverScreen(picture);
}

// A tall phone's screen: the canvas keeps its width, so every element stays at its edge with the
// extra height between them. The main menu is the one a run ends in, with its coins in the purse.
TEST_F(HudScreenshot, OnATallScreenTheMenuGameAndGameOverScreensKeepTheirPlaces) {
    const std::string tall = "1080x2400";
    const std::vector<std::string> die = {Key(5.5, "F2"), Key(6.5, "F4")};
    const std::vector<std::string> backToTheMenu = {Key(5.5, "F2"), Key(6.5, "F4"),
                                                    Tap(8.5, "Canvas/InGame/GameOver/Screen/Panel/Continue")};
    const struct {
        Picture picture;
        void (*expect)(const Picture&);
    } screens[] = {
        {Shoot(backToTheMenu, 660, "tall-main-menu", tall), ExpectTheMainMenu},
        {Shoot({}, 420, "tall-in-game", tall), ExpectTheInGameScreen},
        {Shoot(die, 540, "tall-game-over", tall), ExpectTheGameOverScreen},
    };
    for (const auto& screen : screens) {
        ASSERT_EQ(screen.picture.width, 1080);
        ASSERT_EQ(screen.picture.height, 2400);
        screen.expect(screen.picture);
    }
}

// The real character, not a stand-in: after a run the main menu stands over an empty world with its own
// character on the turntable, and the next run's character is on screen from its first room.
struct RunEndScreenshot : HudScreenshot {
    std::string Scene() const {
        nlohmann::json scene = nlohmann::json::parse(ReadFile("content/scene.json"));
        AddDevelopmentRunKeys(scene, nullptr);
        std::ofstream(folder / "scene.json") << scene.dump(2);
        return (folder / "scene.json").string();
    }
    Picture ShootReal(const std::vector<std::string>& lines, int frames, const std::string& name,
                      const std::filesystem::path& dump) {
        const std::filesystem::path shot =
            std::filesystem::temp_directory_path() / ("floorbound-" + name + ".png");
        GameProcess game({"--frames", std::to_string(frames), "--scene", Scene(), "--input-script",
                          Script(lines), "--data-dir", (folder / ("data-" + name)).string(), "--screenshot",
                          shot.string(), "--dump-state", dump.string()},
                         OffscreenEnvironment(folder));
        EXPECT_EQ(game.Wait(), 0) << game.ErrorOutput();
        std::cout << "screenshot: " << shot.string() << '\n';
        return ReadPicture(shot);
    }
};

bool FloorGrey(const glm::ivec3& colour) {
    return colour.r > 90 && std::abs(colour.r - colour.g) < 20 && std::abs(colour.g - colour.b) < 30;
}

TEST_F(RunEndScreenshot, AfterARunTheMenuHasItsOwnCharacterAndNoRoomAndTheNextRunShowsTheCharacter) {
    const std::vector<std::string> backToTheMenu = {Key(5.5, "F2"), Key(6.5, "F4"),
                                                    Tap(8.5, "Canvas/InGame/GameOver/Screen/Panel/Continue")};
    const std::filesystem::path menuDump = folder / "menu.json";
    const Picture menu = ShootReal(backToTheMenu, 660, "main-menu-after-run", menuDump);
    ExpectTheMainMenu(menu);
    EXPECT_GT(ShareIn(menu, ScreenEdge::top, {480, 560}, {600, 660}, Green), 0.3)
        << "the turntable's character";
    EXPECT_LT(ShareIn(menu, ScreenEdge::top, {20, 760}, {240, 1040}, FloorGrey), 0.05)
        << "a room behind the menu";
    EXPECT_EQ(nlohmann::json::parse(ReadFile(menuDump)).at("enemiesAlive"), 0);

    std::vector<std::string> secondRun = backToTheMenu;
    secondRun.push_back(Tap(12.0, "Canvas/Main Menu/Safe area/Play"));
    const std::filesystem::path runDump = folder / "second-run.json";
    const Picture run = ShootReal(secondRun, 960, "second-run-first-room", runDump);
    ExpectTheInGameScreen(run);
    const nlohmann::json state = nlohmann::json::parse(ReadFile(runDump));
    ASSERT_EQ(state.at("screen"), "inGame");
    const nlohmann::json& viewport = state.at("player").at("viewport");
    const glm::vec2 onScreen(viewport[0].get<float>() * static_cast<float>(run.width),
                             (1 - viewport[1].get<float>()) * static_cast<float>(run.height));
    ASSERT_TRUE(onScreen.x > 0 && onScreen.x < static_cast<float>(run.width) && onScreen.y > 0 &&
                onScreen.y < static_cast<float>(run.height));
    // The character's green body, just above the point it stands on.
    int green = 0;
    for (int y = static_cast<int>(onScreen.y) - 40; y < static_cast<int>(onScreen.y); ++y) {
        for (int x = static_cast<int>(onScreen.x) - 20; x < static_cast<int>(onScreen.x) + 20; ++x) {
            green += x >= 0 && y >= 0 && x < run.width && y < run.height && Green(run.At(x, y)) ? 1 : 0;
        }
    }
    EXPECT_GT(green, 40) << "the character at " << onScreen.x << ", " << onScreen.y;
}

} // namespace
} // namespace floorbound
