#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace floorbound {

// One program at a time on a data folder: an advisory lock (flock) on "floorbound.lock" inside it,
// held for the lock object's life and released by the system when the process ends, however it ends.
// The file names the holder ("floorbound, process 1234"), so that a refused program can say who runs.
class DataFolderLock {
public:
    struct AcquireResult {
        std::unique_ptr<DataFolderLock> lock; // null when the folder is held or the file cannot be used
        std::string error;                    // names the folder and the running instance
    };

    // Takes the lock at once or not at all; `folder` must exist. `program` names the taker in the file.
    static AcquireResult Acquire(const std::filesystem::path& folder, std::string_view program);

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    static constexpr std::string_view fileName = "floorbound.lock";

private:
    explicit DataFolderLock(int openedDescriptor) : descriptor(openedDescriptor) {}

    int descriptor;
};

} // namespace floorbound
