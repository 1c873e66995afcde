#pragma once

#include "engine/app/ApplicationOptions.h"
#include "engine/scene/ApplicationControl.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace floorbound {

class ApplicationServices;
class Component;
class ContentErrors;
class ContentLibrary;
class ContentTypes;
class CrashReport;
class InputSource;
class ReplayRecorder;
class RunOutputs;
class Scene;
class Window;

// Adds the game's bot to a freshly built scene (for --bot) and returns it; it must be an
// `InputDriver`, through which it plays. Keeps the engine free of the game's types.
using BotFactory = std::function<Component*(Scene& scene, const ApplicationOptions& options)>;

// Runs the game: opens the services, loads and checks the content, builds the main scene and runs
// the main loop, in a window or headless, until the frame limit, a quit (window, script, signal or
// game) or forever. Headless runs use a fixed frame time of 1/60 s, so a seed, a scene and an input
// script give the same run every time.
class Application : public ApplicationControl {
public:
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
    std::unique_ptr<Window> OpenWindow(std::string& error);
    // Builds and plays the scene from its file, again after every reload, until the run ends; an exit
    // status when a scene could not be built. `recorder` and `crashReport` may be null.
    std::optional<ExitStatus> PlayScenes(ApplicationServices& services, ContentLibrary& content,
                                         ContentErrors& errors, InputSource& inputSource, RunOutputs& outputs,
                                         ReplayRecorder* recorder, CrashReport* crashReport);
    // Loads the scene's objects, then adds the bot; an exit status when either failed.
    std::optional<ExitStatus> BuildScene(Scene& scene, const ContentLibrary& content, ContentErrors& errors,
                                         InputSource& inputSource);
    // Runs frames until the frame limit, a quit (window, script, signal or game) or a reload request.
    void RunFrames(Scene& scene, ApplicationServices& services, InputSource& inputSource, RunOutputs& outputs,
                   ReplayRecorder* recorder, CrashReport* crashReport);
    bool FrameLimitReached() const;
    // A termination signal, the game's quit or a reload request ends the frames.
    bool StopRequested() const;

    ApplicationOptions options;
    BotFactory botFactory;
    int targetFrameRate = 60;
    bool screenSleepAllowed = true;
    bool quitRequested = false;
    bool reloadRequested = false;
    int failedSaves = 0;
    std::string lastFailedSave;
    // Frames of the whole run: a scene reload does not restart the frame limit.
    std::int64_t framesRun = 0;
    Window* window = nullptr;
};

// Parses the command line, handles --help and usage errors, and runs the application; --bot needs a
// `botFactory`.
int RunApplication(int argc, const char* const* argv, const std::function<void(ContentTypes&)>& registerTypes,
                   BotFactory botFactory = {});

} // namespace floorbound
