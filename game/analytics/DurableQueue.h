#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace floorbound {

// The events waiting to be posted, in an SQLite file (WAL): an event pushed is committed before Push
// returns, so it survives a crash of the game, and leaves only when Remove is told its batch was
// accepted. A batch once formed keeps its id and its events, also across a restart, so that a batch
// resent after a crash can be recognised by the server.
//
// One object is one connection and belongs to one thread; the producer and the sender each open
// their own on the same file.
class DurableQueue {
public:
    struct Batch {
        // Empty when there was nothing to send.
        std::string id;
        std::vector<std::string> events;
    };

    // Opens (creating when missing) the queue file; null, with `error` set, when it cannot be opened.
    static std::unique_ptr<DurableQueue> Open(const std::filesystem::path& file, std::string& error);
    ~DurableQueue();
    DurableQueue(const DurableQueue&) = delete;
    DurableQueue& operator=(const DurableQueue&) = delete;

    // False, with the reason logged, when the event could not be committed.
    bool Push(std::string_view event);
    std::int64_t Count();
    // Deletes the oldest events not yet in a batch until at most `maxEvents` are left; returns how many.
    std::int64_t TrimTo(std::int64_t maxEvents);
    // The oldest batch already formed, else a new one of up to `maxEvents` events named after
    // `installationId` and its first event.
    Batch NextBatch(int maxEvents, std::string_view installationId);
    // Deletes the events of the batch `batchId`.
    bool Remove(std::string_view batchId);

private:
    explicit DurableQueue(sqlite3* database);
    bool Execute(const char* sql);
    sqlite3_stmt* Prepare(const char* sql);
    void LogError(std::string_view what);

    sqlite3* database;
    sqlite3_stmt* insert = nullptr;
};

} // namespace floorbound
