#pragma once

#include "engine/core/EngineLog.h"

#include <string>
#include <string_view>

namespace floorbound::fuzzing {

// Keeps the engine log quiet while one input is checked (the decoders log every refused input) and
// remembers the first message that says an encoding failed, which a sound round trip never logs.
class LogWatch {
public:
    LogWatch();
    ~LogWatch();
    LogWatch(const LogWatch&) = delete;
    LogWatch& operator=(const LogWatch&) = delete;

    // Forgets what was seen so far.
    void Reset() { writeFailure.clear(); }
    // The first "could not encode" message since the last Reset, or "".
    const std::string& WriteFailure() const { return writeFailure; }

private:
    std::string writeFailure;
    EngineLog::Sink previous;
    bool developmentLog = false;
};

} // namespace floorbound::fuzzing
