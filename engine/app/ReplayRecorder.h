#pragma once

#include "engine/input/Replay.h"
#include "engine/services/ServiceResult.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace floorbound {

class CrashReport;
class Scene;

// Writes the session as a replay as it plays: into the --record file, and into the crash report's
// buffer when there is one. Every frame gets its line with its frame time and the input that reached
// the game in it; every `noteInterval` frames the state dump is taken for the crash report, and a
// note of the screen and level is added when they changed, so a reader sees the runs and floors.
class ReplayRecorder {
public:
    static constexpr int noteInterval = 30;

    // `crashReport` may be null and must outlive this object; an empty `file` records into it only.
    ReplayRecorder(const Replay::Header& header, const std::filesystem::path& file, CrashReport* crashReport);

    // False (with the reason) when the --record file could not be opened.
    ServiceResult Opened() const { return opened; }

    // Frame `frame` (counted from 1) is about to step `frameTime` seconds with `events` as its input.
    void RecordFrame(std::int64_t frame, float frameTime, const std::vector<InputEvent>& events);
    // After frame `frame` ran.
    void AfterFrame(Scene& scene, std::int64_t frame);
    // The session ended on a quit (the window's, a script's or a replay's).
    void RecordQuit();
    // The end of the session; false (with the reason) when the file could not be written completely.
    ServiceResult Finish();

private:
    void Write(const std::string& lines);

    std::filesystem::path file;
    std::ofstream stream;
    ServiceResult opened = ServiceResult::Success();
    CrashReport* crashReport;
    std::string lastScreen;
    std::int64_t lastLevel = -1;
};

} // namespace floorbound
