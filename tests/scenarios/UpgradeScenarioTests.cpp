/*
 * Plays one scripted run up to an upgrade offer and checks both the offer and what choosing a card
 * does. `Play` writes an adjusted scene and an input script, launches the game and returns its
 * trace and final dump. The tests use `OnScreen` to pick the trace lines where the offer is
 * showing and compare them with the final state, after the card was tapped.
 */
#include "GameProcess.h"
#include "SceneCopy.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace floorbound {
namespace {

using testing::AddDevelopmentRunKeys;
using testing::GameProcess;
using testing::NewTemporaryFolder;
using testing::OverrideLevelController;
using testing::ReadFile;

// A run of the real game in the courtyard: through the menus, F2 clears floor 1 (which offers an
// upgrade), the stick walks the character up into the arrow, and a card of the panel is tapped.
struct UpgradeRun : ::testing::Test {
    std::filesystem::path folder = NewTemporaryFolder("upgrades");
    ~UpgradeRun() override { std::filesystem::remove_all(folder); }

    // `trace` holds the states in the order they were written, `end` the dump from the end of the
    // run.
    struct Result {
        std::vector<nlohmann::json> trace;
        nlohmann::json end;
    };

    // `overrideUpgrade`: the title every offer then consists of; empty draws from the pool.
    Result Play(const std::string& card, const std::string& overrideUpgrade, int frames = 900) const {
        nlohmann::json scene = nlohmann::json::parse(ReadFile("content/scene.json"));
        // The forced room keeps the layout the same in every run, which the script depends on: it
        // walks straight up for a fixed time.
        OverrideLevelController(scene,
                                {{"forceTestLevel", true}, {"testLevelTemplate", "rooms/room_01_courtyard"}});
        AddDevelopmentRunKeys(scene, nullptr);
        // Relies on the scene's layout: "Upgrades" must be a child of the first object, with the
        // component that takes the override first in its list.
        for (nlohmann::json& child : scene["objects"][0]["children"]) {
            if (child["name"] == "Upgrades" && !overrideUpgrade.empty()) {
                child["components"][0].update(
                    {{"forceOverride", true}, {"overrideUpgrade", overrideUpgrade}});
            }
        }
        std::ofstream(folder / "scene.json") << scene.dump(2);
        // The temporary stream closes with this statement, so the script is complete before the
        // launch. Its clock must run on while the game is paused, since the last tap comes under
        // the open panel. At 60 frames a second the default 900 frames last 15 s, leaving 4 s
        // after the tap at 11 s; fewer than 660 frames would end before it.
        std::ofstream(folder / "input.txt")
            << R"({"t": 2.6, "tap": "Canvas/Start Menu"})" << '\n'
            << R"({"t": 3.5, "tap": "Canvas/Main Menu/Safe area/Play"})" << '\n'
            << R"({"t": 5.5, "key": "F2"})" << '\n'
            << R"({"t": 6.0, "stick": [0, 1]})" << '\n'
            << R"({"t": 10.5, "stick": [0, 0]})" << '\n'
            << R"({"t": 11.0, "tap": "Canvas/InGame/UpgradePanel/Cards/)" << card << R"("})" << '\n';
        const std::filesystem::path dump = folder / "dump.json";
        const std::filesystem::path trace = folder / "trace.jsonl";
        // Clears saved progress, so that a second call within a test would also start fresh.
        std::filesystem::remove_all(folder / "data");
        GameProcess game({"--headless", "--frames", std::to_string(frames), "--seed", "3", "--data-dir",
                          (folder / "data").string(), "--scene", (folder / "scene.json").string(),
                          "--input-script", (folder / "input.txt").string(), "--trace-state", trace.string(),
                          "--dump-state", dump.string()},
                         {"ASAN_OPTIONS=detect_leaks=0"});
        // ASSERT needs a function returning void, so a failed exit is only recorded here and
        // reading the output goes on.
        EXPECT_EQ(game.Wait(), 0) << game.ErrorOutput();
        Result result;
        std::istringstream lines(ReadFile(trace));
        for (std::string line; std::getline(lines, line);) {
            result.trace.push_back(nlohmann::json::parse(line));
        }
        result.end = nlohmann::json::parse(ReadFile(dump));
        return result;
    }

    // Keeps the trace order, so `front()` is the first state on that screen and `back()` the last.
    // Lines without a "screen" key count as "".
    static std::vector<nlohmann::json> OnScreen(const Result& result, const std::string& screen) {
        std::vector<nlohmann::json> lines;
        std::copy_if(result.trace.begin(), result.trace.end(), std::back_inserter(lines),
                     [&](const nlohmann::json& line) { return line.value("screen", "") == screen; });
        return lines;
    }
};

TEST_F(UpgradeRun, TheArrowOpensAPausedOfferAndATappedCardIsAppliedBeforeTheGatewayOpens) {
    // With the override all three cards carry the same title, so the outcome does not depend on
    // which one is tapped.
    const Result run = Play("Choice 1", "Double Bounce");

    const std::vector<nlohmann::json> offered = OnScreen(run, "upgradeOffer");
    // Two lines are the least that can show one clock standing still while the other advances;
    // with one, `front()` and `back()` would be the same line.
    ASSERT_GE(offered.size(), 2u) << "the character never reached the arrow";
    EXPECT_EQ(offered.front().at("upgradeOffer"),
              (nlohmann::json{"Double Bounce", "Double Bounce", "Double Bounce"}));
    EXPECT_FALSE(offered.front().at("gatewayOpen")) << "the arrow holds the gateway shut";
    // Exact equality is intended: a paused clock must not advance even by a fraction of a frame.
    EXPECT_EQ(offered.front().at("time"), offered.back().at("time"))
        << "game time stands still under the panel";
    EXPECT_GT(offered.back().at("unscaledTime").get<double>(),
              offered.front().at("unscaledTime").get<double>());

    const nlohmann::json& end = run.end;
    EXPECT_EQ(end.at("screen"), "inGame");
    EXPECT_TRUE(end.at("upgradeOffer").is_null());
    // The braces build an array with one element, not a plain string, to match the list of chosen
    // titles.
    EXPECT_EQ(end.at("upgradesChosen"), (nlohmann::json{"Double Bounce"}));
    EXPECT_EQ(end.at("amountPerRarity"), (nlohmann::json{{"Rare", 1}}));
    EXPECT_EQ(end.at("player").at("modifiers"),
              (nlohmann::json{{"BounceModifier", 2}, {"DamageModifier", 1}}));
    EXPECT_TRUE(end.at("gatewayOpen")) << "the clearing animation's end opens the gateway";
    EXPECT_TRUE(end.at("upgradeArrow").is_null());
    EXPECT_GT(end.at("time").get<double>(), offered.back().at("time").get<double>()) << "time runs again";
}

TEST_F(UpgradeRun, AnOfferFromThePoolShowsThreeDifferentUpgradesAndTheTappedOneIsTaken) {
    const Result run = Play("Choice 2", "");

    const std::vector<nlohmann::json> offered = OnScreen(run, "upgradeOffer");
    ASSERT_FALSE(offered.empty()) << "the character never reached the arrow";
    const nlohmann::json offer = offered.front().at("upgradeOffer");
    // Stops the test unless there are three titles, as `offer[1]` is read below.
    ASSERT_EQ(offer.size(), 3u);
    // The set drops repeats: titles A, A, B would leave a size of 2.
    EXPECT_EQ(std::set<std::string>(offer.begin(), offer.end()).size(), 3u) << offer;
    // Card names count from 1 and the array from 0, so "Choice 2" is `offer[1]`.
    EXPECT_EQ(run.end.at("upgradesChosen"), (nlohmann::json{offer[1]}));
    EXPECT_TRUE(run.end.at("gatewayOpen"));
}

} // namespace
} // namespace floorbound
