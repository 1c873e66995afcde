/*
 * Starts the game in a forked child whose standard error goes to a file in its own temporary
 * folder, so a test can poll that text while the game runs. The exit status stays -1 until Wait or
 * WaitForErrorOutput reaps the child, and the destructor relies on that to decide whether to kill.
 * The free functions at the end build marker lines, read files and make temporary folders.
 */
#include "GameProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

namespace floorbound::testing {

std::filesystem::path GameProcess::Executable() {
    const char* buildFolder = std::getenv("FLOORBOUND_BUILD_DIR");
    // The fallback is relative, so it depends on the working directory.
    return std::filesystem::path(buildFolder ? buildFolder : "build/dev") / "apps" / "floorbound";
}

GameProcess::GameProcess(const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment, Tutorial tutorial) {
    errorFile = NewTemporaryFolder("stderr") / "stderr.txt";
    const std::string executable = Executable().string();
    processId = fork();
    if (processId == 0) {
        const int errorOutput = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(errorOutput, STDERR_FILENO);
        const int nothing = open("/dev/null", O_WRONLY);
        dup2(nothing, STDOUT_FILENO);
        for (const std::string& variable : environment) {
            // putenv keeps the pointer instead of copying; the strings last because the child
            // stays in this constructor until execv.
            putenv(const_cast<char*>(variable.c_str()));
        }
        std::vector<char*> argv{const_cast<char*>(executable.c_str())};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        static std::string skip = "--skip-tutorial";
        if (tutorial == Tutorial::skipped) {
            argv.push_back(skip.data());
        }
        argv.push_back(nullptr);
        execv(executable.c_str(), argv.data());
        // Reached only when execv fails; _exit skips the exit handlers inherited from the test
        // process, and Wait then returns 127.
        _exit(127);
    }
}

GameProcess::~GameProcess() {
    if (status < 0 && processId > 0) {
        kill(processId, SIGKILL);
        // Reaps the killed child before its folder is removed.
        Wait();
    }
    std::filesystem::remove_all(errorFile.parent_path());
}

void GameProcess::Signal(int signal) {
    kill(processId, signal);
}

int GameProcess::Wait() {
    if (status >= 0) {
        return status;
    }
    int waitStatus = 0;
    waitpid(processId, &waitStatus, 0);
    // A child ended by SIGKILL (9) gives 137.
    status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
    return status;
}

std::string GameProcess::ErrorOutput() const {
    return ReadFile(errorFile);
}

bool GameProcess::WaitForErrorOutput(std::string_view text, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (ErrorOutput().find(text) == std::string::npos) {
        int waitStatus = 0;
        if (status < 0 && waitpid(processId, &waitStatus, WNOHANG) == processId) {
            // A child can be reaped only once, so the status is kept here for a later Wait.
            status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
        }
        if (status >= 0 || std::chrono::steady_clock::now() > deadline) {
            // Reads once more, since the text may have arrived between the last read and the exit.
            return ErrorOutput().find(text) != std::string::npos;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

std::string MarkerLine(double time, const std::string& marker) {
    // to_string writes six decimals, so 1.5 becomes 1.500000.
    return R"({"t": )" + std::to_string(time) + R"(, "tap": ")" + marker + R"("})";
}

std::string MarkerReached(const std::string& marker) {
    return "cannot tap \"" + marker + "\"";
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream stream(file);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

std::filesystem::path NewTemporaryFolder(const std::string& label) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("floorbound-" + label + "-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace floorbound::testing
