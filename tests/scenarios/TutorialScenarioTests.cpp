/*
 * Launches the game headless for a fixed number of frames and judges the tutorial from the JSON it
 * leaves: a trace with one state per line and a dump of the final state. Progress lives in the
 * data folder, so launches that share one continue from each other, while a deleted folder starts
 * over. Runs that are to play the tutorial pass `GameProcess::Tutorial::played`; the test of
 * skipping leaves that argument out.
 */
#include "GameProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace floorbound {
namespace {

using testing::GameProcess;
using testing::NewTemporaryFolder;
using testing::ReadFile;

// Gives each test its own temporary folder, which the destructor removes even when an ASSERT ends
// the test early.
struct TutorialRun : ::testing::Test {
    std::filesystem::path folder = NewTemporaryFolder("tutorial");
    ~TutorialRun() override { std::filesystem::remove_all(folder); }
    std::string Path(const char* name) const { return (folder / name).string(); }

    // Parses one JSON document per line, in file order. A blank line in the middle would make the
    // parser throw, while the newline that ends the file adds no entry.
    static std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
        std::vector<nlohmann::json> lines;
        std::istringstream text(ReadFile(file));
        for (std::string line; std::getline(text, line);) {
            lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }
};

// The bot plays a fresh data folder: the three tutorial rooms in order, with the drag taught in the
// first, then floor 1 of an ordinary run at full health; the next launch has no tutorial.
TEST_F(TutorialRun, AFreshDataFolderPlaysTheTutorialRoomsThenFloorOneAndASecondLaunchDoesNot) {
    // Both launches get this folder: the second must find what the first one saved.
    const std::string data = Path("data");
    GameProcess first({"--headless", "--bot", "--seed", "3", "--frames", "4200", "--data-dir", data,
                       "--trace-state", Path("trace.jsonl"), "--dump-state", Path("first.json")},
                      {}, GameProcess::Tutorial::played);
    ASSERT_EQ(first.Wait(), 0) << first.ErrorOutput();

    std::vector<std::string> rooms;
    bool gatewayFocused = false;
    bool stripShownInTutorial = false;
    nlohmann::json firstOrdinary;
    for (const nlohmann::json& line : Lines(folder / "trace.jsonl")) {
        const nlohmann::json& tutorial = line["tutorial"];
        const std::string room = line.value("roomName", "");
        // Records a room only when it differs from the last one recorded, and skips lines without
        // a room name. The names "", A, A, "", B thus give A, B.
        if (!room.empty() && (rooms.empty() || rooms.back() != room)) {
            rooms.push_back(room);
        }
        if (tutorial["tutorialMode"] == true) {
            // Both flags latch: a single matching line anywhere in the tutorial is enough to set
            // them.
            gatewayFocused = gatewayFocused || line["focus"]["circle"]["state"] == "Visible";
            stripShownInTutorial =
                stripShownInTutorial || (line["screen"] == "inGame" && line["floorStripShown"] == true);
        } else if (firstOrdinary.is_null() && tutorial["state"] == "Completed" &&
                   line["screen"] == "inGame") {
            // Null doubles as "not found yet", so only the first in-game line after completion is
            // kept, before play can change the health or the floor.
            firstOrdinary = line;
        }
    }
    // Has to stop the test here, since the checks below read the first three rooms and `rooms[3]`.
    ASSERT_GE(rooms.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(rooms.begin(), rooms.begin() + 3),
              (std::vector<std::string>{"rooms/tutorial_01_first_steps", "rooms/tutorial_02_first_foe",
                                        "rooms/tutorial_03_behind_cover"}));
    // `rfind` with position 0 can match only at the start, so a result of 0 means the name has
    // this prefix.
    EXPECT_EQ(rooms[3].rfind("rooms/room_", 0), 0u) << "then an ordinary room: " << rooms[3];
    EXPECT_TRUE(gatewayFocused) << "an open gateway is shown";
    EXPECT_FALSE(stripShownInTutorial) << "the floor strip waits for the ordinary floors";
    ASSERT_FALSE(firstOrdinary.is_null());
    EXPECT_EQ(firstOrdinary["level"], 1);
    EXPECT_EQ(firstOrdinary["player"]["health"], firstOrdinary["player"]["maxHealth"]);
    EXPECT_EQ(firstOrdinary["floorStripShown"], true);
    EXPECT_EQ(firstOrdinary["floorStrip"][0]["floor"], 1) << "the strip is built anew for floor 1";
    EXPECT_EQ(firstOrdinary["gameState"]["isTutorial"], false);
    EXPECT_EQ(firstOrdinary["hand"]["state"], "Hidden");

    // Sixty frames without bot or script: nothing presses Play, so the game must stay out of the
    // in-game screen by itself.
    GameProcess second(
        {"--headless", "--frames", "60", "--data-dir", data, "--dump-state", Path("second.json")}, {},
        GameProcess::Tutorial::played);
    ASSERT_EQ(second.Wait(), 0) << second.ErrorOutput();
    const nlohmann::json dump = nlohmann::json::parse(ReadFile(folder / "second.json"));
    EXPECT_EQ(dump["tutorial"]["state"], "Completed");
    EXPECT_EQ(dump["tutorial"]["active"], false);
    EXPECT_EQ(dump["tutorial"]["tutorialMode"], false);
    EXPECT_NE(dump["screen"], "inGame");
}

// A player who has not moved yet is shown the drag by a moving hand; it goes once the character moves.
TEST_F(TutorialRun, TheMovingHandShowsTheDragUntilTheCharacterHasMoved) {
    {
        // The inner scope closes the stream, so the whole script is on disk before a game reads
        // it. The stick is pushed up from second 4 to second 5, and before that the character gets
        // no movement input.
        std::ofstream script(folder / "input.txt");
        script << R"({"t": 0.05, "tap": "Canvas/Start Menu"})" << '\n'
               << R"({"t": 0.6, "tap": "Canvas/Main Menu/Safe area/Play"})" << '\n'
               << R"({"t": 4, "stick": [0, 1]})" << '\n'
               << R"({"t": 5, "stick": [0, 0]})" << '\n';
    }
    // Replays the same script from the start for `frames` frames and returns the final state.
    // Deleting the data folder after the run keeps the next call from inheriting tutorial
    // progress. The exit code is checked with EXPECT because ASSERT cannot be used where a value
    // is returned.
    const auto dumpAt = [this](int frames) {
        GameProcess game({"--headless", "--frames", std::to_string(frames), "--data-dir", Path("data"),
                          "--input-script", Path("input.txt"), "--dump-state", Path("dump.json")},
                         {}, GameProcess::Tutorial::played);
        EXPECT_EQ(game.Wait(), 0) << game.ErrorOutput();
        std::filesystem::remove_all(folder / "data");
        return nlohmann::json::parse(ReadFile(folder / "dump.json"));
    };
    // At 60 frames a second this ends at about 3.8 s, just before the stick moves at 4 s.
    const nlohmann::json still = dumpAt(230);
    EXPECT_EQ(still["roomName"], "rooms/tutorial_01_first_steps");
    EXPECT_EQ(still["hand"]["state"], "Visible");
    EXPECT_EQ(still["focus"]["circle"]["state"], "Hidden") << "the gateway waits until the drag is learnt";
    // 330 frames are 5.5 s, half a second after the stick is released.
    const nlohmann::json moved = dumpAt(330);
    EXPECT_EQ(moved["hand"]["state"], "Hidden");
    EXPECT_EQ(moved["focus"]["circle"]["state"], "Visible") << "then the open gateway is shown";
    EXPECT_NEAR(moved["focus"]["circle"]["opacity"].get<double>(), 0.55, 0.001);
}

// --skip-tutorial goes to ordinary floors at once and leaves the tutorial due.
TEST_F(TutorialRun, SkippingTheTutorialPlaysFloorOneAndKeepsItForTheNextLaunch) {
    GameProcess game({"--headless", "--bot", "--seed", "3", "--frames", "600", "--data-dir", Path("data"),
                      "--dump-state", Path("dump.json")});
    ASSERT_EQ(game.Wait(), 0) << game.ErrorOutput();
    const nlohmann::json dump = nlohmann::json::parse(ReadFile(folder / "dump.json"));
    EXPECT_EQ(dump["tutorial"]["state"], "NotStarted");
    EXPECT_EQ(dump["tutorial"]["tutorialMode"], false);
    EXPECT_EQ(dump["roomName"].get<std::string>().rfind("rooms/room_", 0), 0u);
    // No tutorial entry may be saved, or the next launch could take the tutorial as begun.
    EXPECT_EQ(std::count(dump["saveKeys"].begin(), dump["saveKeys"].end(), "TutorialController"), 0);
}

} // namespace
} // namespace floorbound
