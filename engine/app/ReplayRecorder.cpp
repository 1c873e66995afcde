/*
 * Turns the session into replay lines and sends them through Write to the --record file, the crash
 * report's buffer, or both. Lines land in the order of the calls: the header at construction, then
 * for each frame RecordFrame before AfterFrame, and Finish once nothing more is to be recorded.
 */
#include "engine/app/ReplayRecorder.h"

#include "engine/app/CrashReport.h"
#include "engine/app/StateDump.h"

#include <nlohmann/json.hpp>

namespace floorbound {

ReplayRecorder::ReplayRecorder(const Replay::Header& header, const std::filesystem::path& recordFile,
                               CrashReport* report)
    : file(recordFile), crashReport(report) {
    // A failed open is kept in `opened` and does not stop the recording, as the crash report still
    // gets every line.
    if (!file.empty()) {
        stream.open(file, std::ios::trunc);
        if (!stream) {
            opened = ServiceResult::Failure("--record " + file.string() + ": cannot be written");
        }
    }
    Write(Replay::HeaderLine(header));
}

void ReplayRecorder::RecordFrame(std::int64_t frame, float frameTime, const std::vector<InputEvent>& events) {
    std::string lines = Replay::FrameLine(frame, frameTime);
    for (const InputEvent& event : events) {
        lines += Replay::EventLine(event);
    }
    Write(lines);
}

void ReplayRecorder::AfterFrame(Scene& scene, std::int64_t frame) {
    if (frame % noteInterval != 0) {
        return;
    }
    const nlohmann::json dump = BuildStateDump(scene);
    if (crashReport) {
        crashReport->SetStateDump(dump.dump(2) + "\n");
    }
    // Only what a reader of the replay needs to find its runs and floors.
    const std::string screen = dump.value("screen", "");
    // A missing or non-integer level counts as -1. That is also the starting value, so no note is
    // written while the screen is empty and there is no level.
    const std::int64_t level =
        dump.contains("level") && dump["level"].is_number_integer() ? dump["level"].get<std::int64_t>() : -1;
    if (screen == lastScreen && level == lastLevel) {
        return;
    }
    lastScreen = screen;
    lastLevel = level;
    Write(nlohmann::ordered_json{{"state", {{"frame", frame}, {"screen", screen}, {"level", level}}}}.dump() +
          "\n");
}

void ReplayRecorder::RecordQuit() {
    Write(Replay::EventLine(InputEvent::Of(InputEvent::Kind::quit)));
}

ServiceResult ReplayRecorder::Finish() {
    // Without an open file the result of opening is given back: success when no file was asked
    // for, the failure when it could not be opened.
    if (!stream.is_open()) {
        return opened;
    }
    // Closing writes out what is still buffered, so the test for a complete file has to follow it.
    stream.close();
    if (!stream) {
        return ServiceResult::Failure("--record " + file.string() + ": could not be written completely");
    }
    return ServiceResult::Success();
}

void ReplayRecorder::Write(const std::string& lines) {
    if (stream.is_open()) {
        stream << lines;
    }
    if (crashReport) {
        crashReport->Append(lines);
    }
}

} // namespace floorbound
