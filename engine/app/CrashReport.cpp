/*
 * Keeps a session's replay and latest state dump in memory and writes them out through plain file
 * descriptors when a crash signal or std::terminate ends the process. The constructor fills the
 * global `prepared` before it installs the handlers, and Append and SetStateDump update it while
 * the session runs. Both handlers go through WriteCrashFiles, which writes once. Each update
 * stores its atomic last, so a handler that interrupts it still finds complete data.
 */
#include "engine/app/CrashReport.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <ctime>
#include <exception>
#include <fstream>
#include <memory>

namespace floorbound {

namespace {

constexpr std::array<int, 5> crashSignals{SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

// Everything the handlers read, prepared before any crash. The replay buffer never moves once
// allocated, and `replayLength` only grows after its bytes are in; of the two dump slots the handler
// reads the one `currentDump` names, while the other is being filled.
struct Prepared {
    std::unique_ptr<char[]> replay;
    std::size_t capacity = 0;
    std::atomic<std::size_t> replayLength = 0;
    bool full = false;
    std::array<std::string, 2> dumps;
    std::atomic<int> currentDump = 0;
    std::string replayFile;
    std::string dumpFile;
    std::string message;
    std::array<struct sigaction, crashSignals.size()> previousActions{};
    std::terminate_handler previousTerminate = nullptr;
};

Prepared* prepared = nullptr;
std::atomic_flag written = ATOMIC_FLAG_INIT;

std::string DateTimeName() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y-%m-%dT%H-%M-%SZ", &utc);
    return text.data();
}

// Only write(2), open(2) and close(2): safe in a signal handler.
bool WriteAll(int descriptor, const char* data, std::size_t length) {
    while (length > 0) {
        // write may take fewer bytes than asked, so the loop goes on from where it stopped: of 100
        // bytes with 60 taken, the next call gets the last 40.
        const ssize_t count = ::write(descriptor, data, length);
        if (count <= 0) {
            return false;
        }
        data += count;
        length -= static_cast<std::size_t>(count);
    }
    return true;
}

bool WriteFile(const char* file, const char* data, std::size_t length) {
    const int descriptor = ::open(file, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (descriptor < 0) {
        return false;
    }
    const bool complete = WriteAll(descriptor, data, length);
    // close stands first in the condition so that the descriptor is released even after a failed
    // write.
    return ::close(descriptor) == 0 && complete;
}

void WriteCrashFiles() {
    // One crash can come here twice, as the abort in OnTerminate raises SIGABRT and so enters
    // OnCrashSignal; the flag lets only the first entry write.
    if (!prepared || written.test_and_set()) {
        return;
    }
    const std::string& dump = prepared->dumps[static_cast<std::size_t>(prepared->currentDump.load())];
    const bool replayWritten =
        WriteFile(prepared->replayFile.c_str(), prepared->replay.get(), prepared->replayLength.load());
    WriteFile(prepared->dumpFile.c_str(), dump.data(), dump.size());
    if (replayWritten) {
        WriteAll(STDERR_FILENO, prepared->message.data(), prepared->message.size());
    }
}

extern "C" void OnCrashSignal(int signal) {
    WriteCrashFiles();
    // The default action ends the process as the signal would have, core dump included.
    std::signal(signal, SIG_DFL);
    // The signal is blocked while its own handler runs, so the raise takes effect once the handler
    // returns, and by then the default action is in place.
    std::raise(signal);
}

void OnTerminate() {
    WriteCrashFiles();
    std::abort();
}

// For a crash this runs in the constructor, as joining strings allocates memory; the crash files
// therefore bear the time the report was made, not the time of the crash.
void Name(Prepared& files, const std::filesystem::path& folder, const std::string& dateTime) {
    files.replayFile = (folder / (dateTime + ".jsonl")).string();
    files.dumpFile = (folder / (dateTime + "-state.json")).string();
    files.message = "floorbound ended abnormally; its replay is " + files.replayFile +
                    " and its last state " + files.dumpFile + ": attach both to the bug report\n";
}

} // namespace

CrashReport::CrashReport(const std::filesystem::path& dataFolder, std::size_t capacity)
    : folder(dataFolder / "replays") {
    std::error_code ignored;
    // Made now: a crash cannot make it.
    std::filesystem::create_directories(folder, ignored);
    prepared = new Prepared();
    // Left uninitialised: the pages are only touched as the replay fills them.
    prepared->replay.reset(new char[capacity]);
    prepared->capacity = capacity;
    Name(*prepared, folder, DateTimeName());
    // The flag may still be set from an earlier report, and a crash would then write nothing.
    written.clear();
    struct sigaction action {};
    action.sa_handler = OnCrashSignal;
    sigemptyset(&action.sa_mask);
    for (std::size_t index = 0; index < crashSignals.size(); ++index) {
        sigaction(crashSignals[index], &action, &prepared->previousActions[index]);
    }
    prepared->previousTerminate = std::set_terminate(OnTerminate);
}

CrashReport::~CrashReport() {
    // The handlers are taken out before the buffers are freed, since a crash in between would
    // otherwise read freed memory.
    for (std::size_t index = 0; index < crashSignals.size(); ++index) {
        sigaction(crashSignals[index], &prepared->previousActions[index], nullptr);
    }
    std::set_terminate(prepared->previousTerminate);
    delete std::exchange(prepared, nullptr);
}

void CrashReport::Append(std::string_view lines) {
    const std::size_t length = prepared->replayLength.load();
    // Once full, the replay takes nothing more. With 10 bytes left, an append of 20 is refused,
    // and so is a later one of 5 that would fit, because it would leave a gap in the replay.
    if (prepared->full || length + lines.size() > prepared->capacity) {
        if (!prepared->full) {
            prepared->full = true;
            const std::string message =
                "floorbound: the crash replay is full; a crash from now on leaves the "
                "replay of the session's first " +
                std::to_string(length) + " bytes\n";
            WriteAll(STDERR_FILENO, message.data(), message.size());
        }
        return;
    }
    std::copy(lines.begin(), lines.end(), prepared->replay.get() + length);
    // Stored after the copy, so a crash during the copy writes the replay up to the old length,
    // without a half-copied line.
    prepared->replayLength.store(length + lines.size());
}

void CrashReport::SetStateDump(std::string_view text) {
    // With slot 0 current, the text goes into slot 1 and the store then switches over; a crash
    // during the assignment still writes slot 0.
    const int next = 1 - prepared->currentDump.load();
    prepared->dumps[static_cast<std::size_t>(next)].assign(text);
    prepared->currentDump.store(next);
}

ServiceResult CrashReport::WriteNow() {
    // Only the names in this local are used; the data comes from `prepared`. `written` is left
    // alone, so a later crash still writes its own files.
    Prepared files;
    Name(files, folder, DateTimeName());
    const std::string& dump = prepared->dumps[static_cast<std::size_t>(prepared->currentDump.load())];
    if (!WriteFile(files.replayFile.c_str(), prepared->replay.get(), prepared->replayLength.load()) ||
        !WriteFile(files.dumpFile.c_str(), dump.data(), dump.size())) {
        return ServiceResult::Failure("the replay could not be written to " + files.replayFile);
    }
    const std::string message =
        "floorbound: the session's replay is " + files.replayFile + " and its state " + files.dumpFile + "\n";
    WriteAll(STDERR_FILENO, message.data(), message.size());
    return ServiceResult::Success();
}

} // namespace floorbound
