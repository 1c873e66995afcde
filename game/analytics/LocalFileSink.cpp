/*
 * Appends events to a file, one per line, and moves the file aside when the next line would pass
 * the size limit. Deliver opens the file on first use, rotates when needed, writes, and adds to
 * the running size that the next check uses. A failure to open or write sets failed, and events
 * are then dropped for the life of the object.
 */
#include "game/analytics/LocalFileSink.h"

#include "engine/core/EngineLog.h"

#include <system_error>
#include <utility>

namespace floorbound {

LocalFileSink::LocalFileSink(std::filesystem::path fileValue, std::int64_t maxBytesValue)
    : file(std::move(fileValue)), maxBytes(maxBytesValue) {}

LocalFileSink::~LocalFileSink() {
    if (stream) {
        std::fclose(stream);
    }
}

std::filesystem::path LocalFileSink::RotatedFile(const std::filesystem::path& file) {
    std::filesystem::path rotated = file;
    // For example, "events.jsonl" becomes "events.1.jsonl".
    rotated.replace_extension(".1" + file.extension().string());
    return rotated;
}

bool LocalFileSink::Open() {
    if (stream) {
        return true;
    }
    if (failed) {
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    stream = std::fopen(file.c_str(), "ab");
    if (!stream) {
        failed = true;
        EngineLog::Write(LogLevel::warning,
                         "analytics: cannot open " + file.string() + "; events are not written there");
        return false;
    }
    // Appending keeps the lines of earlier runs, so their bytes count towards the limit too.
    const auto existing = std::filesystem::file_size(file, error);
    size = error ? 0 : static_cast<std::int64_t>(existing);
    return true;
}

void LocalFileSink::Rotate() {
    std::fclose(stream);
    // A null stream makes the next Open start again; if the rename fails, that Open goes on
    // appending to the same file.
    stream = nullptr;
    std::error_code error;
    std::filesystem::rename(file, RotatedFile(file), error);
    if (error) {
        EngineLog::Write(LogLevel::warning,
                         "analytics: cannot rotate " + file.string() + ": " + error.message());
    }
}

void LocalFileSink::Deliver(std::string_view event) {
    if (!Open()) {
        return;
    }
    // The 1 is the line break: with a limit of 1000 and 950 bytes written, a 49-byte event fits
    // exactly and a 50-byte one rotates. An empty file is not rotated, so an event above the limit
    // is still written.
    if (size > 0 && size + static_cast<std::int64_t>(event.size()) + 1 > maxBytes) {
        Rotate();
        if (!Open()) {
            return;
        }
    }
    const bool written = std::fwrite(event.data(), 1, event.size(), stream) == event.size() &&
                         std::fputc('\n', stream) != EOF && std::fflush(stream) == 0;
    if (!written) {
        EngineLog::Write(LogLevel::warning,
                         "analytics: cannot write " + file.string() + "; events are dropped");
        std::fclose(stream);
        stream = nullptr;
        failed = true;
        return;
    }
    size += static_cast<std::int64_t>(event.size()) + 1;
}

} // namespace floorbound
