/*
 * Gates diagnostics on one process-wide switch before passing them to EngineLog::Write. The build
 * macro sets only the switch's starting value, which SetEnabled can change at run time. Forced
 * messages do not consult the switch, so they go out either way.
 */
#include "engine/core/DevLog.h"

#include "engine/core/EngineLog.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace floorbound::DevLog {

namespace {

#ifdef FLOORBOUND_DEVELOPMENT
bool enabled = true;
#else
bool enabled = false;
#endif

// Taken during static initialisation; a steady clock keeps the stamps from jumping when the system
// time is changed.
const auto startTime = std::chrono::steady_clock::now();

} // namespace

bool Enabled() {
    return enabled;
}
void SetEnabled(bool value) {
    enabled = value;
}

void Log(std::string_view message) {
    if (enabled) {
        EngineLog::Write(LogLevel::info, message);
    }
}

void LogWithTime(std::string_view message) {
    if (!enabled) {
        return;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - startTime).count();
    char stamp[32];
    // Three decimals give milliseconds: 12.3456 seconds becomes "[12.346] ".
    std::snprintf(stamp, sizeof stamp, "[%.3f] ", seconds);
    EngineLog::Write(LogLevel::info, std::string(stamp) + std::string(message));
}

void LogWarning(std::string_view message) {
    if (enabled) {
        EngineLog::Write(LogLevel::warning, message);
    }
}

void LogError(std::string_view message) {
    if (enabled) {
        EngineLog::Write(LogLevel::error, message);
    }
}

void LogException(const std::exception& exception) {
    if (enabled) {
        EngineLog::Write(LogLevel::exception, exception.what());
    }
}

void LogForced(std::string_view message) {
    EngineLog::Write(LogLevel::forced, "[Project]: " + std::string(message));
}

} // namespace floorbound::DevLog
