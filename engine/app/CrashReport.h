#pragma once

#include "engine/services/ServiceResult.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace floorbound {

// What a session leaves behind when it ends abnormally: its replay so far and its last state dump,
// written into `replays/` of the data folder as "<date-time>.jsonl" and "<date-time>-state.json".
// Both are kept in memory as the session goes, in buffers the crash handler only copies out, so that
// the handler (an uncaught exception, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL) allocates nothing and
// calls only what is safe in a signal handler. One at a time per process; the handlers are installed
// by the constructor and the previous ones put back by the destructor.
class CrashReport {
public:
    // `capacity`: bytes of replay kept; past it the replay stops growing (said once on standard error).
    CrashReport(const std::filesystem::path& dataFolder, std::size_t capacity);
    ~CrashReport();
    CrashReport(const CrashReport&) = delete;
    CrashReport& operator=(const CrashReport&) = delete;

    // Keeps `lines` (whole lines of the replay) if they fit.
    void Append(std::string_view lines);
    // The state dump a crash would write from now on.
    void SetStateDump(std::string_view text);
    // Writes both now, under the current date-time, and says where on standard error (a development
    // key asks for it).
    ServiceResult WriteNow();

private:
    std::filesystem::path folder;
};

} // namespace floorbound
