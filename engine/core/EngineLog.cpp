/*
 * Routes each message to one replaceable process-wide sink or, when that is empty, to standard
 * error with a label for its level. A scoped capture installs itself as the sink and puts the
 * former one back on destruction, so nested captures must end in reverse order of creation.
 */
#include "engine/core/EngineLog.h"

#include <cstdio>
#include <utility>

namespace floorbound {

namespace {

// A function-local static is built on first use, so logging during another file's static
// initialisation finds it ready.
EngineLog::Sink& CurrentSink() {
    static EngineLog::Sink sink;
    return sink;
}

const char* LevelLabel(LogLevel level) {
    switch (level) {
    case LogLevel::info:
        return "";
    case LogLevel::warning:
        return "warning: ";
    case LogLevel::error:
        return "error: ";
    case LogLevel::exception:
        return "exception: ";
    case LogLevel::forced:
        return "";
    }
    return "";
}

} // namespace

void EngineLog::Write(LogLevel level, std::string_view message) {
    if (CurrentSink()) {
        CurrentSink()(level, message);
        return;
    }
    // A string view need not end in a null character, so its length is passed as the precision.
    std::fprintf(stderr, "%s%.*s\n", LevelLabel(level), static_cast<int>(message.size()), message.data());
}

EngineLog::Sink EngineLog::SetSink(Sink sink) {
    return std::exchange(CurrentSink(), std::move(sink));
}

ScopedLogCapture::ScopedLogCapture() {
    previous = EngineLog::SetSink([this](LogLevel level, std::string_view message) {
        entries.push_back({level, std::string(message)});
    });
}

ScopedLogCapture::~ScopedLogCapture() {
    EngineLog::SetSink(std::move(previous));
}

bool ScopedLogCapture::Contains(std::string_view text) const {
    for (const Entry& entry : entries) {
        if (entry.message.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace floorbound
