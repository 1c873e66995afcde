#pragma once

#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/scene/EngineServices.h"
#include "engine/scene/SceneCarryOver.h"
#include "engine/services/AppInfo.h"
#include "engine/services/AppPaths.h"
#include "engine/services/Clipboard.h"
#include "engine/services/DataFolderLock.h"
#include "engine/services/PreferencesStore.h"
#include "engine/services/TimeSource.h"

#include <cstdint>
#include <memory>
#include <string>

namespace floorbound {

class ApplicationControl;
class ContentLibrary;
struct ApplicationOptions;

// The services a run opens once and keeps across scene reloads: the data folder (locked against a
// second copy of the game), the preferences store, the date, application information, the seeded
// random source, the input state, the clipboard and what a scene leaves for the next.
class ApplicationServices {
public:
    struct OpenResult {
        std::unique_ptr<ApplicationServices> services; // null when a service could not be opened
        std::string error;                             // what failed and why, when services is null
    };

    // Creates and locks the data folder (--data-dir or the default one) and opens the preferences store
    // in it; the other services cannot fail.
    static OpenResult Open(const ApplicationOptions& options);

    ApplicationServices(const ApplicationServices&) = delete;
    ApplicationServices& operator=(const ApplicationServices&) = delete;

    // What every scene of the run is handed; the pointers live as long as this object, `content` and
    // `application`.
    EngineServices ForScenes(ContentLibrary& content, ApplicationControl& application);

    Input& FrameInput() { return input; }
    // Seconds of real (unscaled) time over the whole run, reloads included; input scripts are timed on it.
    double RunTime() const { return runTime; }
    // Called once a frame with the frame's unscaled time.
    void AdvanceRunTime(double seconds) { runTime += seconds; }
    // Microseconds since 1970: the date the run's clock started from.
    std::int64_t StartDate() const { return startDate; }
    const AppPaths& Paths() const { return paths; }
    const AppInfo& Info() const { return appInfo; }

private:
    ApplicationServices(const ApplicationOptions& options, AppPaths paths,
                        std::unique_ptr<DataFolderLock> folderLock,
                        std::unique_ptr<PreferencesStore> preferences);
    // The start-up date (or the one the options give) moved on by RunTime().
    TimeSource OpenTimeSource(const ApplicationOptions& options);

    // Declared in the order they open: the lock is released only after the store has closed.
    AppPaths paths;
    std::unique_ptr<DataFolderLock> folderLock;
    std::unique_ptr<PreferencesStore> preferences;
    double runTime = 0;
    std::int64_t startDate = 0;
    TimeSource timeSource;
    AppInfo appInfo;
    Random random;
    Input input;
    Clipboard clipboard;
    SceneCarryOver carryOver;
    bool headless;
    bool skipTutorial;
    std::string analyticsUrl;
    bool audioLoopback;
    bool cheatsAsked;
};

} // namespace floorbound
