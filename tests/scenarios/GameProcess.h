#pragma once

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace floorbound::testing {

// Runs the real game executable as a child process, for tests that need its exit status, its error
// output or a signal.
class GameProcess {
public:
    // The executable built next to this test (FLOORBOUND_BUILD_DIR, set by the test runner).
    static std::filesystem::path Executable();

    // Starts the game with `arguments`; its standard error goes to a file read by ErrorOutput().
    GameProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {});
    ~GameProcess();

    void Signal(int signal);
    // Waits for the exit; the exit status, or 128 + the signal that ended it.
    int Wait();
    std::string ErrorOutput() const;

private:
    int processId = -1;
    int status = -1;
    std::filesystem::path errorFile;
};

std::string ReadFile(const std::filesystem::path& file);
std::filesystem::path NewTemporaryFolder(const std::string& label);

} // namespace floorbound::testing
