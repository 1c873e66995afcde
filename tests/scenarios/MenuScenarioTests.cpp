/*
 * Launches the game with scripted taps and keys and checks the JSON state it dumps at the end; the
 * last test checks a rendered screenshot instead. The fixture writes the script and, where needed,
 * a changed scene, then Play runs one process to its end and returns the parsed dump. The save
 * folder is the state that passes between launches: those given the same data name continue from
 * one another, so their order matters, while a new name starts without a save.
 */
#include "GameProcess.h"
#include "Picture.h"
#include "SceneCopy.h"
#include "ScreenChecks.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace floorbound {
namespace {

using testing::AddDevelopmentRunKeys;
using testing::GameProcess;
using testing::NewTemporaryFolder;
using testing::ReadFile;
using testing::WithoutUpgradeOffers;

struct MenuRun : ::testing::Test {
    std::filesystem::path folder = NewTemporaryFolder("menus");
    ~MenuRun() override { std::filesystem::remove_all(folder); }

    // Each call overwrites the same input.txt, so a script must be played before the next one is
    // written. The stream closes on return, which puts the lines on disk before the game opens
    // them.
    std::string Script(const std::vector<std::string>& lines) const {
        const std::filesystem::path file = folder / "input.txt";
        std::ofstream out(file);
        for (const std::string& line : lines) {
            out << line << "\n";
        }
        return file.string();
    }
    // The shipped scene changed by `change`, written beside the save.
    template <class Change> std::string Scene(const std::string& name, Change&& change) const {
        nlohmann::json scene = nlohmann::json::parse(ReadFile("content/scene.json"));
        change(scene);
        const std::filesystem::path file = folder / (name + ".json");
        std::ofstream(file) << scene.dump(2);
        return file.string();
    }
    // The state after `frames` headless frames of the script, in the scene (the shipped one when
    // empty); the save in folder `data` stays between calls.
    nlohmann::json Play(const std::string& script, int frames, const std::string& data = "data",
                        const std::string& scene = "") const {
        const std::filesystem::path dump = folder / "dump.json";
        std::vector<std::string> arguments{
            "--headless",     "--frames", std::to_string(frames), "--data-dir", (folder / data).string(),
            "--input-script", script,     "--dump-state",         dump.string()};
        if (!scene.empty()) {
            arguments.insert(arguments.end(), {"--scene", scene});
        }
        // Turns off the leak check of AddressSanitizer, which could otherwise make the process
        // exit with an error and fail the check below. A build without the sanitizer ignores the
        // variable.
        GameProcess game(arguments, {"ASAN_OPTIONS=detect_leaks=0"});
        EXPECT_EQ(game.Wait(), 0) << game.ErrorOutput();
        return nlohmann::json::parse(ReadFile(dump));
    }
    // Line(2.6, "tap", "Canvas/Start Menu") gives {"t": 2.600000, "tap": "Canvas/Start Menu"}. The
    // value is not escaped, so it must hold no quotes or backslashes.
    static std::string Line(double time, const std::string& action, const std::string& value) {
        return R"({"t": )" + std::to_string(time) + R"(, ")" + action + R"(": ")" + value + R"("})";
    }
};

TEST_F(MenuRun, TheStartMenuPausesTheGameAtLaunchUntilItIsTapped) {
    const nlohmann::json waiting = Play(Script({}), 60);
    EXPECT_TRUE(waiting["startMenuOpen"].get<bool>());
    EXPECT_TRUE(waiting["gameState"]["isPaused"].get<bool>());
    // Exactly zero after a second of frames: the pause has to hold from launch, not from shortly
    // after it.
    EXPECT_EQ(waiting["gameState"]["gameTime"].get<double>(), 0);

    const nlohmann::json closed = Play(Script({R"({"t": 0.2, "tap": "Canvas/Start Menu"})"}), 60);
    EXPECT_FALSE(closed["startMenuOpen"].get<bool>());
    EXPECT_FALSE(closed["gameState"]["isPaused"].get<bool>());
    EXPECT_EQ(closed["screen"], "mainMenu");
}

TEST_F(MenuRun, UpgradeWithAnEmptyPurseChangesNothing) {
    const nlohmann::json dump = Play(Script({R"({"t": 0.2, "tap": "Canvas/Start Menu"})",
                                             R"({"t": 0.6, "tap": "Canvas/Main Menu/Safe area/Upgrade"})"}),
                                     180);
    EXPECT_EQ(dump["permanentUpgrades"],
              nlohmann::json({{"Health", 1}, {"Damage", 1}, {"FireRate", 1}, {"Coins", 1}}));
    EXPECT_EQ(dump["permanentUpgradesBought"], 0);
}

// Four kinds at level 1 add up to 4 and each purchase adds one, so the total should be 5 after the
// first and 6 after the second, whichever kinds were raised.
int LevelsTotal(const nlohmann::json& dump) {
    int total = 0;
    for (const auto& [kind, level] : dump.at("permanentUpgrades").items()) {
        total += level.get<int>();
    }
    return total;
}

// The coins come from a real run cleared with the development keys: three floors cleared and left,
// the fourth cleared, death, and the game-over screen's Continue back to the main menu at about 17.5 s.
// Then Upgrade is pressed twice, each time after the roulette of the one before has finished.
TEST_F(MenuRun, EachPurchaseRaisesOneKindByOneLevelAndTheButtonShowsTheNextPrice) {
    const std::string scene = Scene("run_keys", [](nlohmann::json& shipped) {
        AddDevelopmentRunKeys(shipped, "testing/stand_in_character");
        WithoutUpgradeOffers(shipped);
    });
    std::vector<std::string> lines{Line(2.6, "tap", "Canvas/Start Menu"),
                                   Line(3.5, "tap", "Canvas/Main Menu/Safe area/Play")};
    // F2 clears the floor and F3 leaves it half a second later: 5.5 and 6.0, 8.5 and 9.0, 11.5 and
    // 12.0. The gap after F3 leaves time for the next floor to be in place.
    for (const double floorStart : {5.5, 8.5, 11.5}) {
        lines.push_back(Line(floorStart, "key", "F2"));
        lines.push_back(Line(floorStart + 0.5, "key", "F3"));
    }
    lines.insert(lines.end(), {Line(14.5, "key", "F2"), Line(15.0, "key", "F4"),
                               Line(17.0, "tap", "Canvas/InGame/GameOver/Screen/Panel/Continue"),
                               Line(19.0, "tap", "Canvas/Main Menu/Safe area/Upgrade"),
                               Line(24.0, "tap", "Canvas/Main Menu/Safe area/Upgrade")});
    const std::string script = Script(lines);

    // The prices are the designer's: the first purchase costs the base price, each later one the
    // increment more.
    const nlohmann::json prices = nlohmann::json::parse(ReadFile("content/settings/permanentUpgrades.json"));
    const double first = prices["baseUpgradeCost"]["coreValue"].get<double>();
    const double second = first + prices["upgradeCostIncrement"]["coreValue"].get<double>();
    const double third = second + prices["upgradeCostIncrement"]["coreValue"].get<double>();
    const auto price = [](double value) { return std::to_string(static_cast<long long>(value)); };

    // One script is cut at three lengths: 18 s is before the first Upgrade tap at 19, 23.5 s lies
    // between it and the second at 24, and 29 s is after both. Each length has its own save folder
    // and replays the whole run from nothing, so comparing purses across them relies on the run
    // earning the same coins each time.
    const nlohmann::json before = Play(script, 60 * 18, "before", scene);
    ASSERT_EQ(before.at("screen"), "mainMenu");
    const double purse = before.at("purse").get<double>();
    ASSERT_GE(purse, first + second) << "the run pays for two purchases";
    EXPECT_EQ(before.at("upgradeCost"), price(first));
    EXPECT_TRUE(before.at("upgradeButtonInteractable").get<bool>());
    EXPECT_EQ(LevelsTotal(before), 4);

    const nlohmann::json once = Play(script, 60 * 23 + 30, "once", scene);
    EXPECT_EQ(once.at("purse").get<double>(), purse - first);
    EXPECT_EQ(once.at("permanentUpgradesBought"), 1);
    EXPECT_EQ(LevelsTotal(once), 5);
    int raised = 0;
    for (const auto& [kind, level] : once.at("permanentUpgrades").items()) {
        // A total of 5 could also come from uneven levels, so each kind is held to 1 or 2 as well.
        EXPECT_TRUE(level == 1 || level == 2) << kind;
        raised += level == 2 ? 1 : 0;
    }
    EXPECT_EQ(raised, 1) << "exactly one kind is raised";
    EXPECT_EQ(once.at("upgradeCost"), price(second));
    EXPECT_EQ(once.at("upgradeButtonInteractable").get<bool>(), purse - first >= second);

    const std::string data = "twice";
    const nlohmann::json twice = Play(script, 60 * 29, data, scene);
    EXPECT_EQ(twice.at("purse").get<double>(), purse - first - second);
    EXPECT_EQ(twice.at("permanentUpgradesBought"), 2);
    // Only the total is checked, since both purchases may land on the same kind and take it to 3.
    EXPECT_EQ(LevelsTotal(twice), 6);
    EXPECT_EQ(twice.at("upgradeCost"), price(third));
    EXPECT_EQ(twice.at("upgradeButtonInteractable").get<bool>(), purse - first - second >= third);

    // The next launch reads back the levels, the price and the floor the run reached.
    const nlohmann::json relaunched = Play(Script({Line(0.2, "tap", "Canvas/Start Menu")}), 60, data);
    EXPECT_EQ(relaunched.at("permanentUpgrades"), twice.at("permanentUpgrades"));
    EXPECT_EQ(relaunched.at("upgradeCost"), price(third));
    EXPECT_EQ(relaunched.at("purse"), twice.at("purse"));
    EXPECT_EQ(relaunched.at("bestFloor"), 4);
}

// The score layer counts the frames a key is held when the scene has the tap-input player; the high
// score follows it when it is beaten and is read back by the next launch.
TEST_F(MenuRun, TheHighScoreIsSavedWhenBeatenAndReadBackByTheNextLaunch) {
    const std::string scene = Scene("taps", [](nlohmann::json& shipped) {
        shipped["objects"].push_back({{"name", "Taps"}, {"components", {{{"type", "Player"}}}}});
        // Points the first component of the first object at the new one by name, which relies on
        // the order of objects in the shipped scene.
        shipped["objects"][0]["components"][0]["player"] = "Taps";
    });
    // At 60 frames a second, 0.5 s is about 30 counted frames, 0.2 s about 12 and 1.0 s about 60.
    // The longest hold ends at 2.0 s, just as the 120 frames run out.
    const auto holdKey = [&](double seconds) {
        return Script({Line(0.2, "tap", "Canvas/Start Menu"), Line(1.0, "keyDown", "W"),
                       Line(1.0 + seconds, "keyUp", "W")});
    };

    const nlohmann::json first = Play(holdKey(0.5), 120, "data", scene);
    const int firstScore = first.at("score").get<int>();
    // With a score of zero the next launch could not score lower, and the saved value would prove
    // nothing.
    ASSERT_GT(firstScore, 0);
    EXPECT_EQ(first.at("highScore"), firstScore);

    const nlohmann::json lower = Play(holdKey(0.2), 120, "data", scene);
    EXPECT_LT(lower.at("score").get<int>(), firstScore);
    EXPECT_EQ(lower.at("highScore"), firstScore) << "read back, and kept against a lower score";

    const nlohmann::json higher = Play(holdKey(1.0), 120, "data", scene);
    EXPECT_GT(higher.at("score").get<int>(), firstScore);
    EXPECT_EQ(higher.at("highScore"), higher.at("score"));

    // No key is held, so the high score can only come from the save.
    const nlohmann::json idle = Play(Script({Line(0.2, "tap", "Canvas/Start Menu")}), 60, "data", scene);
    EXPECT_EQ(idle.at("highScore"), higher.at("score"));
}

TEST_F(MenuRun, TheMainMenuDrawsItsButtonsTilesAndPurse) {
    // Runs without --headless, because the picture has to be drawn.
    const std::filesystem::path shot = folder / "main_menu.png";
    GameProcess game({"--frames", "90", "--screenshot", shot.string(), "--data-dir",
                      (folder / "data").string(), "--input-script",
                      Script({R"({"t": 0.2, "tap": "Canvas/Start Menu"})"})},
                     testing::OffscreenEnvironment(folder));
    ASSERT_EQ(game.Wait(), 0) << game.ErrorOutput();
    const testing::Picture picture = testing::ReadPicture(shot);
    std::cout << "main menu screenshot: " << shot << "\n";
    // ReadPicture returns width 0 for a file it cannot read, so the size checks end the test
    // before any pixel is looked up.
    ASSERT_EQ(picture.width, 540);
    ASSERT_EQ(picture.height, 960);
    testing::ExpectTheMainMenu(picture);
}

} // namespace
} // namespace floorbound
