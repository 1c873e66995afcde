/*
 * Replaces the engine log sink and turns the development log on for an object's lifetime, then
 * restores both, so overlapping watches must end in reverse order.
 */
#include "fuzz/LogWatch.h"

#include "engine/core/DevLog.h"

namespace floorbound::fuzzing {

LogWatch::LogWatch() : developmentLog(DevLog::Enabled()) {
    // The codec reports write failures only through the development log.
    DevLog::SetEnabled(true);
    previous = EngineLog::SetSink([this](LogLevel, std::string_view message) {
        // A writeFailure already filled is kept, so later messages do not overwrite the first.
        if (writeFailure.empty() && (message.find("Write Exception") != std::string_view::npos ||
                                     message.find("Error on Serialization") != std::string_view::npos)) {
            writeFailure = std::string(message);
        }
    });
}

LogWatch::~LogWatch() {
    EngineLog::SetSink(previous);
    DevLog::SetEnabled(developmentLog);
}

} // namespace floorbound::fuzzing
