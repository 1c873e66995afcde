#pragma once

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace floorbound::testing {

// Runs the real game executable as a child process, for tests that need its exit status, its error
// output or a signal.
class GameProcess {
public:
    // The executable built next to this test (FLOORBOUND_BUILD_DIR, set by the test runner).
    static std::filesystem::path Executable();

    // Whether a fresh data folder plays the first-time tutorial. Most scenarios are about ordinary
    // floors, so the game is started with --skip-tutorial unless a test asks for the tutorial.
    enum class Tutorial { skipped, played };

    // Starts the game with `arguments`; its standard error goes to a file read by ErrorOutput().
    GameProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {},
                Tutorial tutorial = Tutorial::skipped);
    ~GameProcess();

    void Signal(int signal);
    // Waits for the exit; the exit status, or 128 + the signal that ended it.
    int Wait();
    std::string ErrorOutput() const;
    // Waits until the error output holds `text`; false when the game exits or `timeout` passes first.
    bool WaitForErrorOutput(std::string_view text,
                            std::chrono::milliseconds timeout = std::chrono::minutes(2));

private:
    int processId = -1;
    int status = -1;
    std::filesystem::path errorFile;
};

// For a test that must act on a game that is running: an input script line that, at `time`, taps the
// path `marker`, which names no object. The game logs the failed tap and goes on, so once
// MarkerReached(marker) is in its error output, frames have run at least that long.
std::string MarkerLine(double time, const std::string& marker);
std::string MarkerReached(const std::string& marker);

std::string ReadFile(const std::filesystem::path& file);
std::filesystem::path NewTemporaryFolder(const std::string& label);

} // namespace floorbound::testing
