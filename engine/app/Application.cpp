#include "engine/app/Application.h"

#include "engine/app/ApplicationServices.h"
#include "engine/app/ContentHash.h"
#include "engine/app/CrashReport.h"
#include "engine/app/EngineSystems.h"
#include "engine/app/FramePacer.h"
#include "engine/app/InputSource.h"
#include "engine/app/ReplayRecorder.h"
#include "engine/app/RunOutputs.h"
#include "engine/app/Window.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/EngineLog.h"
#include "engine/input/InputDriver.h"
#include "engine/input/InputScript.h"
#include "engine/overlay/DebugOverlay.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Scene.h"

#include <clocale>
#include <csignal>
#include <cstdio>
#include <stdexcept>

namespace floorbound {

namespace {

// The type a signal handler may portably write; the frame loop polls it.
volatile std::sig_atomic_t terminationSignal = 0;

// Only stores the number, because logging or tearing down a scene is not allowed inside a signal
// handler.
extern "C" void OnTerminationSignal(int signal) {
    terminationSignal = signal;
}

// A termination signal ends the run after the current frame, as a quit: the game still saves.
void CatchSignals() {
    std::signal(SIGTERM, OnTerminationSignal);
    std::signal(SIGINT, OnTerminationSignal);
    // Past a file-size limit a write fails (and the save with it) instead of killing the process.
    std::signal(SIGXFSZ, SIG_IGN);
}

void ReportError(const std::string& message) {
    EngineLog::Write(LogLevel::error, message);
}

// The source path is fixed when the program is compiled, so this default suits running from the
// build machine's tree; elsewhere a content folder has to be given.
std::filesystem::path DefaultContentFolder() {
    return std::filesystem::path(FLOORBOUND_SOURCE_DIR) / "content";
}

// Bytes of a windowed session's replay kept for a crash: hours of play.
constexpr std::size_t crashReplayCapacity = 64 * 1024 * 1024;

// Development keys of the application itself, read after the frame's input is in.
constexpr const char* writeReplayKey = "F11";
constexpr const char* crashKey = "F12";

// The replay's recorded start takes the place of the flags that would change the game it plays.
void TakeReplayHeader(const Replay::Header& header, ApplicationOptions& options) {
    options.seed = header.seed;
    options.windowSize = header.windowSize;
    options.sceneFile = header.scene;
    options.skipTutorial = header.skipTutorial;
    options.startDate = header.startDate;
}

} // namespace

// The wish is stored as well as passed on, so a call made while there is no window still counts:
// Run applies it once the window opens.
void Application::SetScreenSleepAllowed(bool allowed) {
    screenSleepAllowed = allowed;
    if (window) {
        window->SetScreenSleepAllowed(allowed);
    }
}

int Application::Run(const std::function<void(ContentTypes&)>& registerTypes) {
    CatchSignals();
    if (options.bot && !botFactory) {
        ReportError("this program has no bot to play with --bot");
        return exitUsage;
    }

    std::optional<Replay> replay;
    if (!options.replay.empty()) {
        std::string error;
        replay = Replay::Load(options.replay, error);
        if (!replay) {
            ReportError(error);
            return exitUsage;
        }
        TakeReplayHeader(replay->header, options);
    }
    const ApplicationServices::OpenResult opened = ApplicationServices::Open(options);
    if (!opened.services) {
        ReportError(opened.error);
        return exitFailure;
    }
    std::optional<InputScript> script;
    if (!options.inputScript.empty()) {
        std::string error;
        script = InputScript::Load(options.inputScript, error);
        if (!script) {
            ReportError(error);
            return exitUsage;
        }
    }

    // Content: everything is checked before the first object of the scene exists.
    ContentTypes types;
    RegisterEngineTypes(types);
    registerTypes(types);
    ContentLibrary content(types);
    ContentErrors errors;
    const std::filesystem::path contentFolder =
        options.contentFolder.empty() ? DefaultContentFolder() : options.contentFolder;
    if (!content.Load(contentFolder, errors)) {
        ReportError("the content is broken:\n" + errors.Text());
        return exitContentError;
    }
    const bool keepsCrashReplay = !options.headless && !replay;
    std::string contentHash;
    if (replay || keepsCrashReplay || !options.record.empty()) {
        std::string error;
        const std::optional<std::string> hash = HashContentFolder(contentFolder, error);
        if (!hash) {
            ReportError(error);
            return exitFailure;
        }
        contentHash = *hash;
    }
    if (replay && replay->header.contentHash != contentHash) {
        const std::string message = "the replay " + options.replay.string() +
                                    " was recorded on other content (its content " +
                                    replay->header.contentHash + ", this content " + contentHash + ")";
        if (!options.force) {
            ReportError(message + "; --force replays it anyway, and it will likely play another game");
            return exitUsage;
        }
        EngineLog::Write(LogLevel::warning, message + "; replayed anyway (--force)");
    }

    std::unique_ptr<Window> openedWindow;
    if (!options.headless) {
        std::string error;
        openedWindow = OpenWindow(error);
        if (!openedWindow) {
            ReportError(error);
            return exitFailure;
        }
    }

    std::unique_ptr<CrashReport> crashReport;
    if (keepsCrashReplay) {
        crashReport =
            std::make_unique<CrashReport>(opened.services->Paths().DataFolder(), crashReplayCapacity);
    }
    std::optional<ReplayRecorder> recorder;
    if (crashReport || !options.record.empty()) {
        const Replay::Header header{
            .seed = options.seed,
            .contentHash = contentHash,
            .windowSize = window ? window->DrawableSize()
                                 : options.windowSize.value_or(RenderSystem::defaultScreenSize),
            .startDate = opened.services->StartDate(),
            .scene = options.sceneFile.generic_string(),
            .skipTutorial = options.skipTutorial,
        };
        recorder.emplace(header, options.record, crashReport.get());
        if (ServiceResult recording = recorder->Opened(); !recording) {
            ReportError(recording.Error());
            return exitFailure;
        }
        opened.services->FrameInput().SetRecording(true);
    }
    InputSource inputSource(window, std::move(script), std::move(replay));

    RunOutputs outputs(options);
    const std::optional<ExitStatus> failed =
        PlayScenes(*opened.services, content, errors, inputSource, outputs, recorder ? &*recorder : nullptr,
                   crashReport.get());
    window = nullptr;
    if (failed) {
        return *failed;
    }
    int status = outputs.Failed() ? exitFailure : exitSuccess;
    if (recorder) {
        if (ServiceResult finished = recorder->Finish(); !finished) {
            ReportError(finished.Error());
            status = exitFailure;
        }
    }
    if (failedSaves > 0 && options.headless) {
        ReportError(std::to_string(failedSaves) + (failedSaves == 1 ? " save" : " saves") +
                    " failed during this run; the last: " + lastFailedSave);
        status = exitFailure;
    }
    return status;
}

std::unique_ptr<Window> Application::OpenWindow(std::string& error) {
    // Numbers are shown in the player's own format; headless runs keep the fixed one for repeatability.
    std::setlocale(LC_ALL, "");
    const glm::ivec2 size =
        options.windowSize.value_or(glm::ivec2(Window::defaultWidth, Window::defaultHeight));
    std::unique_ptr<Window> opened = Window::Open("Floorbound", size.x, size.y, error);
    if (!opened) {
        error += "; run with --headless to play without a window, or under xvfb-run for a virtual display";
        return nullptr;
    }
    window = opened.get();
    window->SetScreenSleepAllowed(screenSleepAllowed);
    return opened;
}

std::optional<Application::ExitStatus> Application::PlayScenes(ApplicationServices& services,
                                                               ContentLibrary& content, ContentErrors& errors,
                                                               InputSource& inputSource, RunOutputs& outputs,
                                                               ReplayRecorder* recorder,
                                                               CrashReport* crashReport) {
    EngineServices engineServices = services.ForScenes(content, *this);
    if (window && engineServices.cheatsAllowed) {
        engineServices.debugOverlay = window->Overlay();
    }
    while (true) {
        reloadRequested = false;
        Scene scene("scene", engineServices);
        if (const std::optional<ExitStatus> failed = BuildScene(scene, content, errors, inputSource)) {
            return failed;
        }
        RunFrames(scene, services, inputSource, outputs, recorder, crashReport);
        if (reloadRequested && terminationSignal == 0 && !quitRequested) {
            // The scene is torn down (its components' OnDestroy run) and built again from its file;
            // the application does not quit, so the quit notification is not raised.
            scene.onSceneReload.Invoke();
            continue;
        }
        // Every normal end is the application quitting: the game saves on it.
        scene.onApplicationQuit.Invoke();
        outputs.AtEnd(scene, framesRun);
        return std::nullopt;
    }
}

std::optional<Application::ExitStatus> Application::BuildScene(Scene& scene, const ContentLibrary& content,
                                                               ContentErrors& errors,
                                                               InputSource& inputSource) {
    AddEngineSystems(scene, content, window);
    // Before the scene's objects exist: cameras and canvases fit themselves to it from the start.
    if (!window && options.windowSize) {
        if (auto* render = scene.GetSystem<RenderSystem>()) {
            render->SetHeadlessScreenSize(*options.windowSize);
        }
    }
    if (!content.LoadScene(scene, options.sceneFile, errors)) {
        ReportError("the content is broken:\n" + errors.Text());
        return exitContentError;
    }
    // Added after the scene's own objects, like anything a player brings: it plays through the input.
    Ref<Component> bot;
    if (options.bot) {
        Component* created = botFactory(scene, options);
        if (!created || !dynamic_cast<InputDriver*>(created)) {
            ReportError("the bot could not be added to the scene");
            return exitFailure;
        }
        bot = Ref<Component>(created);
    }
    inputSource.SetBot(bot);
    return std::nullopt;
}

// Each frame: its input (recorded as it reached the game), the scene's frame (fixed steps, per-frame
// hooks, routines, late hooks, tweens, drawing), what the run writes of it, then showing it and waiting
// for the next one.
void Application::RunFrames(Scene& scene, ApplicationServices& services, InputSource& inputSource,
                            RunOutputs& outputs, ReplayRecorder* recorder, CrashReport* crashReport) {
    FramePacer pacer(options, window != nullptr);
    Input& input = services.FrameInput();
    const bool developmentKeys = crashReport && services.Info().IsDevelopmentBuild();
    while (!FrameLimitReached() && !StopRequested()) {
        input.BeginFrame();
        if (!inputSource.Gather(scene, input, services.RunTime())) {
            if (recorder) {
                recorder->RecordQuit();
            }
            break;
        }
        const float pacedFrameTime = pacer.StartFrame();
        const float frameTime = inputSource.RecordedFrameTime().value_or(pacedFrameTime);
        // Before the frame is recorded: the replay a crash leaves ends with the last frame that ran.
        if (developmentKeys && input.KeyDown(crashKey)) {
            throw std::logic_error(std::string("a crash asked for with ") + crashKey);
        }
        if (recorder) {
            std::vector<InputEvent> events = input.TakeRecordedEvents();
            events.insert(events.end(), inputSource.Notifications().begin(),
                          inputSource.Notifications().end());
            recorder->RecordFrame(framesRun + 1, frameTime, events);
        }
        scene.RunFrame(frameTime);
        // Over the drawn frame, before it is shown or written to a screenshot.
        if (DebugOverlay* overlay = scene.Services().debugOverlay) {
            overlay->Draw();
        }
        ++framesRun;
        services.AdvanceRunTime(scene.GetTime().UnscaledDeltaTime());
        if (recorder) {
            recorder->AfterFrame(scene, framesRun);
        }
        if (developmentKeys && input.KeyDown(writeReplayKey)) {
            if (ServiceResult written = crashReport->WriteNow(); !written) {
                ReportError(written.Error());
            }
        }
        outputs.AfterFrame(scene, framesRun, window);
        if (window) {
            window->Present();
            pacer.WaitForNextFrame(targetFrameRate);
        }
    }
}

bool Application::FrameLimitReached() const {
    return options.frames && framesRun >= *options.frames;
}

bool Application::StopRequested() const {
    return terminationSignal != 0 || quitRequested || reloadRequested;
}

void Application::ReportFailedSave(std::string_view message) {
    ++failedSaves;
    lastFailedSave = message;
}

// Parses the command line and hands over to Application. A bad command line gives the usage status
// with its message on stderr, while help goes to stdout and counts as success; neither builds an
// Application.
int RunApplication(int argc, const char* const* argv, const std::function<void(ContentTypes&)>& registerTypes,
                   BotFactory botFactory) {
    ApplicationOptions options;
    std::string error;
    // argv may be empty, in which case a fixed name is used; otherwise "/opt/bin/game" is shown as
    // "game".
    const std::string program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "floorbound";
    if (!ParseCommandLine(argc, argv, options, error)) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
        return Application::exitUsage;
    }
    if (options.help) {
        std::fputs(CommandLineHelp(program).c_str(), stdout);
        return Application::exitSuccess;
    }
    Application application(std::move(options), std::move(botFactory));
    return application.Run(registerTypes);
}

} // namespace floorbound
