#include "engine/app/Application.h"

#include "engine/app/EngineSystems.h"
#include "engine/app/StateDump.h"
#include "engine/app/Window.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/EngineLog.h"
#include "engine/input/InputDriver.h"
#include "engine/input/InputScript.h"
#include "engine/math/Random.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Scene.h"
#include "engine/services/AppInfo.h"
#include "engine/services/AppPaths.h"
#include "engine/services/Clipboard.h"
#include "engine/services/DataFolderLock.h"
#include "engine/services/PreferencesStore.h"
#include "engine/services/TimeSource.h"
#include "engine/ui/ButtonTap.h"

#include <SDL.h>

#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <optional>
#include <thread>

namespace floorbound {

namespace {

volatile std::sig_atomic_t terminationSignal = 0;

extern "C" void OnTerminationSignal(int signal) {
    terminationSignal = signal;
}

void ReportError(const std::string& message) {
    EngineLog::Write(LogLevel::error, message);
}

std::filesystem::path DefaultContentFolder() {
    return std::filesystem::path(FLOORBOUND_SOURCE_DIR) / "content";
}

} // namespace

void Application::SetScreenSleepAllowed(bool allowed) {
    screenSleepAllowed = allowed;
    if (window) {
        window->SetScreenSleepAllowed(allowed);
    }
}

int Application::Run(const std::function<void(ContentTypes&)>& registerTypes) {
    std::signal(SIGTERM, OnTerminationSignal);
    std::signal(SIGINT, OnTerminationSignal);
    // Past a file-size limit a write fails (and the save with it) instead of killing the process.
    std::signal(SIGXFSZ, SIG_IGN);

    if (options.bot && !botFactory) {
        ReportError("this program has no bot to play with --bot");
        return exitUsage;
    }

    // Services.
    AppPaths paths = options.dataFolder.empty() ? AppPaths() : AppPaths(options.dataFolder);
    if (paths.DataFolder().empty()) {
        ReportError("no data folder: set XDG_DATA_HOME or HOME, or pass --data-dir");
        return exitFailure;
    }
    if (ServiceResult created = paths.CreateDataFolder(); !created) {
        ReportError(created.Error());
        return exitFailure;
    }
    // A second copy of the game on the same folder would overwrite the first one's saves.
    const DataFolderLock::AcquireResult folderLock =
        DataFolderLock::Acquire(paths.DataFolder(), "floorbound");
    if (!folderLock.lock) {
        ReportError(folderLock.error);
        return exitFailure;
    }
    PreferencesStore::OpenResult preferences = PreferencesStore::Open(paths.PreferencesFile());
    if (!preferences.store) {
        ReportError("cannot open the preferences store: " + preferences.error);
        return exitFailure;
    }
    // Real time of the whole run, on which input scripts are timed.
    double runTime = 0;
    // On the fixed frame time, "now" is the date at start-up moved on by the frames' real time, not the
    // wall clock: whatever is timed on the date (the character's survival cooldown) then plays out the
    // same however fast the process runs.
    const bool fixedFrameTime = options.StepsFixedFrameTime();
    TimeSource timeSource;
    if (fixedFrameTime) {
        const std::chrono::system_clock::time_point startedAt = std::chrono::system_clock::now();
        timeSource = TimeSource([startedAt, &runTime] {
            return startedAt + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                   std::chrono::duration<double>(runTime));
        });
    }
    AppInfo appInfo(paths);
    Random random(options.seed);
    Input input;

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

    std::unique_ptr<Window> openedWindow;
    if (!options.headless) {
        // Numbers are shown in the player's own format; headless runs keep the fixed one for repeatability.
        std::setlocale(LC_ALL, "");
        std::string error;
        const glm::ivec2 size =
            options.windowSize.value_or(glm::ivec2(Window::defaultWidth, Window::defaultHeight));
        openedWindow = Window::Open("Floorbound", size.x, size.y, error);
        if (!openedWindow) {
            ReportError(error + "; run with --headless to play without a window, or under xvfb-run for a "
                                "virtual display");
            return exitFailure;
        }
        window = openedWindow.get();
        window->SetScreenSleepAllowed(screenSleepAllowed);
    }
    Clipboard clipboard(options.headless ? ClipboardForm::memory : ClipboardForm::window);

    EngineServices services;
    services.random = &random;
    services.input = &input;
    services.preferences = preferences.store.get();
    services.timeSource = &timeSource;
    services.appInfo = &appInfo;
    services.paths = &paths;
    services.clipboard = &clipboard;
    services.content = &content;
    services.application = this;
    services.headless = options.headless;

    int status = exitSuccess;
    // Frames of the whole run: a scene reload does not restart the frame limit.
    std::int64_t framesRun = 0;
    bool screenshotWritten = false;
    std::optional<StateTrace> trace;
    if (!options.traceState.empty()) {
        trace.emplace(options.traceState);
    }
    bool reloading = true;
    while (reloading) {
        reloading = false;
        reloadRequested = false;
        Scene scene("scene", services);
        AddEngineSystems(scene, content, window);
        // Before the scene's objects exist: cameras and canvases fit themselves to it from the start.
        if (!window && options.windowSize) {
            if (auto* render = scene.GetSystem<RenderSystem>()) {
                render->SetHeadlessScreenSize(*options.windowSize);
            }
        }
        if (!content.LoadScene(scene, options.sceneFile, errors)) {
            ReportError("the content is broken:\n" + errors.Text());
            window = nullptr;
            return exitContentError;
        }
        const InputScript::TapResolver resolveTap = [&scene](std::string_view path, std::string& error) {
            const ButtonTap tap = FindButtonTap(scene, path);
            if (!tap.screenPoint) {
                error = tap.error;
            } else if (!tap.coveredBy.empty()) {
                EngineLog::Write(LogLevel::warning, "the tap on \"" + std::string(path) + "\" lands on " +
                                                        tap.coveredBy + ", which covers the button");
            }
            return tap.screenPoint;
        };
        // Added after the scene's own objects, like anything a player brings: it plays through the input.
        Ref<Component> bot;
        if (options.bot) {
            Component* created = botFactory(scene, options);
            if (!created || !dynamic_cast<InputDriver*>(created)) {
                ReportError("the bot could not be added to the scene");
                window = nullptr;
                return exitFailure;
            }
            bot = Ref<Component>(created);
        }

        using Clock = std::chrono::steady_clock;
        Clock::time_point previousFrame = Clock::now();
        const bool screenshotRun = !options.screenshot.empty();
        while (true) {
            if (options.frames && framesRun >= *options.frames) {
                break;
            }
            if (terminationSignal != 0 || quitRequested || reloadRequested) {
                break;
            }
            input.BeginFrame();
            float frameTime = headlessFrameTime;
            if (window) {
                const Window::Notifications notifications = window->PollEvents(input);
                for (const bool focused : notifications.focus) {
                    scene.onApplicationFocus.Invoke(focused);
                }
                for (const bool background : notifications.background) {
                    scene.onApplicationPause.Invoke(background);
                }
                if (notifications.quit) {
                    break;
                }
                const Clock::time_point now = Clock::now();
                if (!fixedFrameTime) {
                    frameTime = std::chrono::duration<float>(now - previousFrame).count();
                }
                previousFrame = now;
            }
            if (script) {
                const InputScript::Notifications notifications = script->Apply(runTime, input, resolveTap);
                for (const bool background : notifications.background) {
                    scene.onApplicationFocus.Invoke(!background);
                    scene.onApplicationPause.Invoke(background);
                }
                if (notifications.quit) {
                    break;
                }
            }
            if (auto* driver = dynamic_cast<InputDriver*>(bot.Get())) {
                driver->DriveInput(input);
            }

            scene.RunFrame(frameTime);
            ++framesRun;
            runTime += scene.GetTime().UnscaledDeltaTime();
            if (trace && framesRun % ApplicationOptions::traceInterval == 0) {
                if (ServiceResult written = trace->Write(scene); !written) {
                    ReportError(written.Error());
                    status = exitFailure;
                    trace.reset();
                }
            }

            if (window) {
                if (screenshotRun && framesRun == *options.frames) {
                    // Read before the frame is shown: afterwards the back buffer's content is undefined.
                    std::string error;
                    if (!WriteScreenshot(options.screenshot, window->DrawableSize(), error)) {
                        ReportError(error);
                        status = exitFailure;
                    }
                    screenshotWritten = true;
                }
                window->Present();
                // A run counted in frames goes as fast as it draws; a scripted or bot run without a
                // limit keeps to the frame rate, so it plays at the speed a person would see.
                if (targetFrameRate > 0 && !options.frames) {
                    const auto frameBudget = std::chrono::duration<double>(1.0 / targetFrameRate);
                    const auto elapsed = Clock::now() - previousFrame;
                    if (elapsed < frameBudget) {
                        std::this_thread::sleep_for(frameBudget - elapsed);
                    }
                }
            }
        }
        if (reloadRequested && terminationSignal == 0 && !quitRequested) {
            // The scene is torn down (its components' OnDestroy run) and built again from its file;
            // the application does not quit, so the quit notification is not raised.
            reloading = true;
            continue;
        }
        // Every normal end is the application quitting: the game saves on it.
        scene.onApplicationQuit.Invoke();
        if (screenshotRun && !screenshotWritten) {
            ReportError("the run ended after frame " + std::to_string(framesRun) + ", before frame " +
                        std::to_string(*options.frames) + ": no screenshot was written");
            status = exitFailure;
        }

        if (!options.dumpState.empty()) {
            if (ServiceResult written = WriteStateDump(scene, options.dumpState); !written) {
                ReportError(written.Error());
                status = exitFailure;
            }
        }
    }
    window = nullptr;
    if (failedSaves > 0 && options.headless) {
        ReportError(std::to_string(failedSaves) + (failedSaves == 1 ? " save" : " saves") +
                    " failed during this run; the last: " + lastFailedSave);
        status = exitFailure;
    }
    return status;
}

void Application::ReportFailedSave(std::string_view message) {
    ++failedSaves;
    lastFailedSave = message;
}

int RunApplication(int argc, const char* const* argv, const std::function<void(ContentTypes&)>& registerTypes,
                   BotFactory botFactory) {
    ApplicationOptions options;
    std::string error;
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
