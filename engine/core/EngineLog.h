#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace floorbound {

enum class LogLevel { info, warning, error, exception, forced };

// The engine log: every diagnostic of the engine and the game ends here. By default it writes one
// line a message to standard error; a test or tool may redirect it.
class EngineLog {
public:
    using Sink = std::function<void(LogLevel level, std::string_view message)>;

    // Writes one message; thread-compatible only (everything runs on the main thread).
    static void Write(LogLevel level, std::string_view message);
    // Replaces the sink; an empty sink restores standard error. Returns the previous sink.
    static Sink SetSink(Sink sink);
};

// Captures the engine log for the lifetime of the object (tests use it to check messages).
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    struct Entry {
        LogLevel level;
        std::string message;
    };
    const std::vector<Entry>& Entries() const { return entries; }
    bool Contains(std::string_view text) const;

private:
    std::vector<Entry> entries;
    EngineLog::Sink previous;
};

} // namespace floorbound
