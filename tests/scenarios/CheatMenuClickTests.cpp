/*
 * Runs the whole application inside the test process with a component that feeds mouse events to
 * the window, records the session, and then replays the recording in a separate headless process.
 * Both runs dump their final state, and the dumps must match apart from their object lists. The
 * driver environment has to be set before SDL's video starts, and the first run has to end before
 * the replay, which reads the file it wrote.
 */
#include "GameProcess.h"

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/input/InputDriver.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "game/RegisterGame.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace floorbound {
namespace {

using testing::GameProcess;
using testing::NewTemporaryFolder;
using testing::ReadFile;

// Plays a person's mouse on the window: the pointer moves over the open cheat menu's first button
// ("Add 1000 coins", under the first row's label) and clicks it, through the window's own event queue,
// as a real mouse does; it reaches the overlay and not the game.
class OverlayClicker : public Component, public InputDriver {
public:
    // The Input argument stays untouched, as the click travels through SDL's event queue. The
    // frame counter moves on even when no GL window is current.
    void DriveInput(Input&) override {
        ++frame;
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        if (!window) {
            return;
        }
        // SDL copies a pushed event into its queue, so the local event may go out of scope at
        // once.
        const auto pushButton = [window](Uint32 type) {
            SDL_Event event{};
            event.type = type;
            event.button.windowID = SDL_GetWindowID(window);
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = buttonPoint.x;
            event.button.y = buttonPoint.y;
            SDL_PushEvent(&event);
        };
        // The script opens the menu at 0.05 seconds. The pointer then moves at frame 20, the
        // button goes down at frame 24 and comes up at frame 27, so press and release fall in
        // different frames.
        if (frame == 20) {
            SDL_WarpMouseInWindow(window, buttonPoint.x, buttonPoint.y);
        } else if (frame == 24) {
            pushButton(SDL_MOUSEBUTTONDOWN);
        } else if (frame == 27) {
            pushButton(SDL_MOUSEBUTTONUP);
        }
    }

    // Window points from the top-left: the menu's first button at the reference font size.
    static constexpr SDL_Point buttonPoint{40, 63};

private:
    int frame = 0;
};

TEST(CheatMenuClick, AClickedCheatIsRecordedAndItsReplayPlaysToTheSameState) {
    const std::filesystem::path folder = NewTemporaryFolder("cheat-click");
    { std::ofstream(folder / "open.txt") << R"({"t": 0.05, "key": "F10"})" << '\n'; }
    // SDL reads its driver choice when video starts, so the environment must be in place before
    // the initialisation below.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    // Held for the whole process, as the drivers keep what they allocate until it ends.
    static const bool driverHeld = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
    ASSERT_TRUE(driverHeld) << SDL_GetError();
    const std::vector<std::string> arguments{"floorbound",
                                             "--window-size",
                                             "540x960",
                                             "--frames",
                                             "60",
                                             "--content",
                                             std::string(FLOORBOUND_SOURCE_DIR) + "/content",
                                             "--data-dir",
                                             (folder / "recorded-data").string(),
                                             "--input-script",
                                             (folder / "open.txt").string(),
                                             "--bot",
                                             "--record",
                                             (folder / "clicked.jsonl").string(),
                                             "--dump-state",
                                             (folder / "recorded.json").string()};
    // These pointers borrow from the strings in arguments, which must stay unchanged and alive
    // until the application returns.
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    const BotFactory clicker = [](Scene& scene, const ApplicationOptions&) -> Component* {
        return &scene.CreateObject("Clicker").AddComponent<OverlayClicker>();
    };
    ASSERT_EQ(RunApplication(static_cast<int>(argv.size()), argv.data(), RegisterGameTypes, clicker), 0);

    const nlohmann::json recorded = nlohmann::json::parse(ReadFile(folder / "recorded.json"));
    EXPECT_EQ(recorded["purse"], 1000) << "the click pressed the button";
    const std::string replay = ReadFile(folder / "clicked.jsonl");
    // The recording names the cheat by its label instead of a mouse position, so the replay needs
    // no pointer to press it.
    EXPECT_NE(replay.find(R"({"cheat":"Add 1000 coins"})"), std::string::npos) << replay;
    EXPECT_EQ(replay.find(R"({"press")"), std::string::npos) << "the click did not reach the game";

    // A data folder of its own keeps the replay off the save of the recorded run: starting from a
    // purse of 1000, the same cheat would end at 2000.
    GameProcess played({"--headless", "--replay", (folder / "clicked.jsonl").string(), "--data-dir",
                        (folder / "replayed-data").string(), "--dump-state",
                        (folder / "replayed.json").string()});
    ASSERT_EQ(played.Wait(), 0) << played.ErrorOutput();
    nlohmann::json replayed = nlohmann::json::parse(ReadFile(folder / "replayed.json"));
    nlohmann::json compared = recorded;
    // The clicker's object is not part of the replayed game.
    compared.erase("objects");
    replayed.erase("objects");
    // nlohmann's default objects keep their keys sorted, so equal states give equal text, and a
    // mismatch shows up as differing lines.
    EXPECT_EQ(replayed.dump(2), compared.dump(2));
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace floorbound
