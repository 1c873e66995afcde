#pragma once

#include "game/analytics/AnalyticsSink.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace floorbound {

// Writes each event as one line of a JSON-lines file, flushed at once so that a crash keeps what was
// written. Once the file holds maxBytes it becomes NAME.1.jsonl (replacing the one before) and a new
// file starts. A file that cannot be opened or written is logged once and events are dropped.
class LocalFileSink : public AnalyticsSink {
public:
    LocalFileSink(std::filesystem::path file, std::int64_t maxBytes);
    ~LocalFileSink() override;
    LocalFileSink(const LocalFileSink&) = delete;
    LocalFileSink& operator=(const LocalFileSink&) = delete;

    void Deliver(std::string_view event) override;

    const std::filesystem::path& File() const { return file; }
    // The older file a rotation keeps.
    static std::filesystem::path RotatedFile(const std::filesystem::path& file);

private:
    bool Open();
    void Rotate();

    std::filesystem::path file;
    std::int64_t maxBytes;
    std::FILE* stream = nullptr;
    std::int64_t size = 0;
    bool failed = false;
};

} // namespace floorbound
