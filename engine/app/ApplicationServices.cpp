#include "engine/app/ApplicationServices.h"

#include "engine/app/ApplicationOptions.h"

#include <chrono>

namespace floorbound {

ApplicationServices::OpenResult ApplicationServices::Open(const ApplicationOptions& options) {
    AppPaths paths = options.dataFolder.empty() ? AppPaths() : AppPaths(options.dataFolder);
    if (paths.DataFolder().empty()) {
        return {nullptr, "no data folder: set XDG_DATA_HOME or HOME, or pass --data-dir"};
    }
    if (ServiceResult created = paths.CreateDataFolder(); !created) {
        return {nullptr, created.Error()};
    }
    // A second copy of the game on the same folder would overwrite the first one's saves.
    DataFolderLock::AcquireResult folderLock = DataFolderLock::Acquire(paths.DataFolder(), "floorbound");
    if (!folderLock.lock) {
        return {nullptr, folderLock.error};
    }
    PreferencesStore::OpenResult preferences = PreferencesStore::Open(paths.PreferencesFile());
    if (!preferences.store) {
        return {nullptr, "cannot open the preferences store: " + preferences.error};
    }
    return {std::unique_ptr<ApplicationServices>(new ApplicationServices(
                options, std::move(paths), std::move(folderLock.lock), std::move(preferences.store))),
            {}};
}

ApplicationServices::ApplicationServices(const ApplicationOptions& options, AppPaths openedPaths,
                                         std::unique_ptr<DataFolderLock> lock,
                                         std::unique_ptr<PreferencesStore> store)
    : paths(std::move(openedPaths)), folderLock(std::move(lock)), preferences(std::move(store)),
      timeSource(OpenTimeSource(options)), appInfo(paths), random(options.seed),
      clipboard(options.headless ? ClipboardForm::memory : ClipboardForm::window), headless(options.headless),
      skipTutorial(options.skipTutorial), analyticsUrl(options.analyticsUrl),
      audioLoopback(options.audioLoopback), cheatsAsked(options.cheats) {}

TimeSource ApplicationServices::OpenTimeSource(const ApplicationOptions& options) {
    // "Now" is the date at start-up moved on by the frames' real time, not the wall clock: whatever is
    // timed on the date (the character's survival cooldown) then plays out the same however fast the
    // process runs, and a replay, which starts from the recorded date, meets the same dates.
    startDate = options.startDate.value_or(std::chrono::duration_cast<std::chrono::microseconds>(
                                               std::chrono::system_clock::now().time_since_epoch())
                                               .count());
    const std::chrono::system_clock::time_point startedAt{
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::microseconds(startDate))};
    return TimeSource([startedAt, this] {
        return startedAt + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                               std::chrono::duration<double>(runTime));
    });
}

EngineServices ApplicationServices::ForScenes(ContentLibrary& content, ApplicationControl& application) {
    EngineServices services;
    services.random = &random;
    services.input = &input;
    services.preferences = preferences.get();
    services.timeSource = &timeSource;
    services.appInfo = &appInfo;
    services.paths = &paths;
    services.clipboard = &clipboard;
    services.content = &content;
    services.application = &application;
    services.carryOver = &carryOver;
    services.headless = headless;
    services.skipTutorial = skipTutorial;
    services.analyticsUrl = analyticsUrl;
    services.audioLoopback = audioLoopback;
    services.cheatsAllowed = cheatsAsked || appInfo.IsDevelopmentBuild();
    return services;
}

} // namespace floorbound
