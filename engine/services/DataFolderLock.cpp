#include "engine/services/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace floorbound {

namespace {

// What the holder wrote into the file, on one line; empty when there is nothing readable.
std::string HolderOf(int descriptor) {
    char text[256];
    const ssize_t length = pread(descriptor, text, sizeof text - 1, 0);
    if (length <= 0) {
        return {};
    }
    std::string holder(text, static_cast<std::size_t>(length));
    holder = holder.substr(0, holder.find('\n'));
    for (char& character : holder) {
        if (static_cast<unsigned char>(character) < 0x20) {
            character = '?';
        }
    }
    return holder;
}

} // namespace

DataFolderLock::AcquireResult DataFolderLock::Acquire(const std::filesystem::path& folder,
                                                      std::string_view program) {
    const std::filesystem::path file = folder / fileName;
    const int descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        return {nullptr, "cannot open the lock file " + file.string() + ": " + std::strerror(errno)};
    }
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int reason = errno;
        const std::string holder = HolderOf(descriptor);
        close(descriptor);
        if (reason == EWOULDBLOCK) {
            return {nullptr, "the data folder " + folder.string() + " is in use by " +
                                 (holder.empty() ? std::string("another program") : holder) +
                                 "; only one program at a time may use it"};
        }
        return {nullptr, "cannot lock " + file.string() + ": " + std::strerror(reason)};
    }
    const std::string holder = std::string(program) + ", process " + std::to_string(getpid()) + "\n";
    // Who holds it is only information: a failed write does not give the lock up.
    if (ftruncate(descriptor, 0) == 0) {
        static_cast<void>(pwrite(descriptor, holder.data(), holder.size(), 0));
    }
    return {std::unique_ptr<DataFolderLock>(new DataFolderLock(descriptor)), {}};
}

DataFolderLock::~DataFolderLock() {
    // Closing releases the lock; the file stays, so that the next holder need not create it.
    close(descriptor);
}

} // namespace floorbound
