#pragma once

#include "engine/app/ApplicationOptions.h"
#include "engine/scene/ApplicationControl.h"

#include <functional>
#include <string>
#include <string_view>

namespace floorbound {

class Component;
class ContentTypes;
class Scene;

// Adds the game's bot to a freshly built scene (for --bot) and returns it; it must be an
// `InputDriver`, through which it plays. Keeps the engine free of the game's types.
using BotFactory = std::function<Component*(Scene& scene, const ApplicationOptions& options)>;

// Runs the game: opens the services, loads and checks the content, builds the main scene and runs
// the main loop, in a window or headless, until the frame limit, a quit (window, script, signal or
// game) or forever. Headless runs use a fixed frame time of 1/60 s, so a seed, a scene and an input
// script give the same run every time.
class Application : public ApplicationControl {
public:
    static constexpr float headlessFrameTime = 1.0f / 60.0f;

    enum ExitStatus { exitSuccess = 0, exitFailure = 1, exitContentError = 2, exitUsage = 64 };

    explicit Application(ApplicationOptions options, BotFactory botFactory = {})
        : options(std::move(options)), botFactory(std::move(botFactory)) {}

    // Registers the game's component and settings types, then runs. Returns the process exit status.
    int Run(const std::function<void(ContentTypes&)>& registerTypes);

    void SetTargetFrameRate(int framesPerSecond) override { targetFrameRate = framesPerSecond; }
    int TargetFrameRate() const override { return targetFrameRate; }
    void SetScreenSleepAllowed(bool allowed) override;
    void Quit() override { quitRequested = true; }
    void ReloadScene() override { reloadRequested = true; }
    // Counted; a headless run that saw any ends with exitFailure.
    void ReportFailedSave(std::string_view message) override;

private:
    ApplicationOptions options;
    BotFactory botFactory;
    int targetFrameRate = 60;
    bool screenSleepAllowed = true;
    bool quitRequested = false;
    bool reloadRequested = false;
    int failedSaves = 0;
    std::string lastFailedSave;
    class Window* window = nullptr;
};

// Parses the command line, handles --help and usage errors, and runs the application; --bot needs a
// `botFactory`.
int RunApplication(int argc, const char* const* argv, const std::function<void(ContentTypes&)>& registerTypes,
                   BotFactory botFactory = {});

} // namespace floorbound
