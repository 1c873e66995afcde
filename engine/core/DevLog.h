#pragma once

#include "engine/text/TextFormat.h"

#include <exception>
#include <string_view>

namespace floorbound {

// The game's diagnostics. Development builds write every level to the engine log; shipped builds
// write only LogForced, prefixed "[Project]: ".
namespace DevLog {

void Log(std::string_view message);
// Prefixes the message with the real time since start-up, in seconds.
void LogWithTime(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);
void LogException(const std::exception& exception);
void LogForced(std::string_view message);

// Whether the non-forced levels write (true in development builds; tests may switch it).
bool Enabled();
void SetEnabled(bool enabled);

// With arguments, the message is a composite format (engine/text/TextFormat.h, invariant separators);
// nothing is formatted while the level does not write.
template <class First, class... Rest>
void Log(std::string_view pattern, const First& first, const Rest&... rest) {
    if (Enabled()) {
        Log(Format(pattern, first, rest...));
    }
}
template <class First, class... Rest>
void LogWithTime(std::string_view pattern, const First& first, const Rest&... rest) {
    if (Enabled()) {
        LogWithTime(Format(pattern, first, rest...));
    }
}
template <class First, class... Rest>
void LogWarning(std::string_view pattern, const First& first, const Rest&... rest) {
    if (Enabled()) {
        LogWarning(Format(pattern, first, rest...));
    }
}
template <class First, class... Rest>
void LogError(std::string_view pattern, const First& first, const Rest&... rest) {
    if (Enabled()) {
        LogError(Format(pattern, first, rest...));
    }
}
template <class First, class... Rest>
void LogForced(std::string_view pattern, const First& first, const Rest&... rest) {
    LogForced(Format(pattern, first, rest...));
}

} // namespace DevLog

} // namespace floorbound
