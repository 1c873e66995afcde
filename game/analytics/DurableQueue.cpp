/*
 * Keeps events in an SQLite table where a row is first waiting, with no batch name, and later
 * stamped with one. Push adds waiting rows, NextBatch stamps the oldest of them or returns a batch
 * stamped earlier, and Remove deletes a batch's rows. TrimTo takes waiting rows alone, so a batch
 * that may already have been posted keeps its content.
 */
#include "game/analytics/DurableQueue.h"

#include "engine/core/EngineLog.h"

#include <sqlite3.h>

namespace floorbound {

namespace {

// Finalises a statement when it goes out of scope.
struct Statement {
    // Finalising null does nothing, so the result of a failed Prepare may be held here too. Do not
    // copy one: both copies would finalise the same statement.
    sqlite3_stmt* statement = nullptr;
    ~Statement() { sqlite3_finalize(statement); }
    operator sqlite3_stmt*() const { return statement; }
};

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

} // namespace

std::unique_ptr<DurableQueue> DurableQueue::Open(const std::filesystem::path& file, std::string& error) {
    sqlite3* database = nullptr;
    if (sqlite3_open_v2(file.c_str(), &database,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails: its message is read first,
        // and then the handle must still be closed.
        error =
            "cannot open " + file.string() + ": " + (database ? sqlite3_errmsg(database) : "out of memory");
        sqlite3_close(database);
        return nullptr;
    }
    std::unique_ptr<DurableQueue> queue(new DurableQueue(database));
    // The producer's and the sender's connections share the file: one that finds it locked waits
    // up to 5000 ms instead of failing at once.
    sqlite3_busy_timeout(database, 5000);
    // WAL with NORMAL: a commit is in the log file when it returns, which a killed process cannot undo;
    // only a power loss may take the last commits.
    if (!queue->Execute("PRAGMA journal_mode=WAL") || !queue->Execute("PRAGMA synchronous=NORMAL") ||
        !queue->Execute("CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                        "body TEXT NOT NULL, batch TEXT)") ||
        !queue->Execute("CREATE INDEX IF NOT EXISTS events_batch ON events (batch)")) {
        error = "cannot prepare " + file.string() + ": " + sqlite3_errmsg(database);
        return nullptr;
    }
    queue->insert = queue->Prepare("INSERT INTO events (body) VALUES (?)");
    if (!queue->insert) {
        error = "cannot prepare " + file.string() + ": " + sqlite3_errmsg(database);
        return nullptr;
    }
    return queue;
}

DurableQueue::DurableQueue(sqlite3* databaseValue) : database(databaseValue) {}

DurableQueue::~DurableQueue() {
    // The kept statement goes first: sqlite3_close refuses to close a connection that still has
    // unfinalised statements.
    sqlite3_finalize(insert);
    sqlite3_close(database);
}

bool DurableQueue::Execute(const char* sql) {
    return sqlite3_exec(database, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

sqlite3_stmt* DurableQueue::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) != SQLITE_OK) {
        LogError("prepare");
        return nullptr;
    }
    return statement;
}

void DurableQueue::LogError(std::string_view what) {
    EngineLog::Write(LogLevel::warning,
                     "analytics queue: " + std::string(what) + " failed: " + sqlite3_errmsg(database));
}

bool DurableQueue::Push(std::string_view event) {
    sqlite3_reset(insert);
    // The binding stays on the kept statement after this call returns, so SQLite must take its own
    // copy of the bytes.
    sqlite3_bind_text(insert, 1, event.data(), static_cast<int>(event.size()), SQLITE_TRANSIENT);
    const bool done = sqlite3_step(insert) == SQLITE_DONE;
    if (!done) {
        LogError("queueing an event");
    }
    sqlite3_reset(insert);
    return done;
}

std::int64_t DurableQueue::Count() {
    Statement count{Prepare("SELECT COUNT(*) FROM events")};
    return count && sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int64(count, 0) : 0;
}

std::int64_t DurableQueue::TrimTo(std::int64_t maxEvents) {
    // Batched rows count here but are not deleted below: with 12 rows, a limit of 10 and 11 rows
    // batched, one goes and 11 stay.
    const std::int64_t excess = Count() - maxEvents;
    if (excess <= 0) {
        return 0;
    }
    Statement trim{Prepare("DELETE FROM events WHERE id IN "
                           "(SELECT id FROM events WHERE batch IS NULL ORDER BY id LIMIT ?)")};
    if (!trim) {
        return 0;
    }
    sqlite3_bind_int64(trim, 1, excess);
    if (sqlite3_step(trim) != SQLITE_DONE) {
        LogError("trimming");
        return 0;
    }
    return sqlite3_changes64(database);
}

DurableQueue::Batch DurableQueue::NextBatch(int maxEvents, std::string_view installationId) {
    Batch batch;
    {
        Statement formed{Prepare("SELECT batch FROM events WHERE batch IS NOT NULL ORDER BY id LIMIT 1")};
        if (formed && sqlite3_step(formed) == SQLITE_ROW) {
            batch.id = ColumnText(formed, 0);
        }
    }
    if (batch.id.empty()) {
        // Forming a batch is committed before it is sent: whatever happens next, it is sent again as the
        // same batch.
        Statement first{Prepare("SELECT id FROM events WHERE batch IS NULL ORDER BY id LIMIT 1")};
        if (!first || sqlite3_step(first) != SQLITE_ROW) {
            return batch;
        }
        // With installation "abc" and 41 as the oldest waiting row, the batch is "abc-41".
        // AUTOINCREMENT does not hand out an id again after its row is deleted, so a later batch
        // from this file gets a different name.
        const std::string id =
            std::string(installationId) + "-" + std::to_string(sqlite3_column_int64(first, 0));
        Statement form{Prepare("UPDATE events SET batch = ? WHERE id IN "
                               "(SELECT id FROM events WHERE batch IS NULL ORDER BY id LIMIT ?)")};
        if (!form) {
            return batch;
        }
        sqlite3_bind_text(form, 1, id.data(), static_cast<int>(id.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(form, 2, maxEvents);
        if (sqlite3_step(form) != SQLITE_DONE) {
            LogError("forming a batch");
            return batch;
        }
        // Set only after the rows are stamped: the failures above return an empty id, which the
        // caller takes as nothing to send.
        batch.id = id;
    }
    Statement events{Prepare("SELECT body FROM events WHERE batch = ? ORDER BY id")};
    if (!events) {
        // The rows stay stamped for a later call. Keeping the id would let the caller post an
        // empty batch and then remove events it had not sent.
        batch.id.clear();
        return batch;
    }
    sqlite3_bind_text(events, 1, batch.id.data(), static_cast<int>(batch.id.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(events) == SQLITE_ROW) {
        batch.events.push_back(ColumnText(events, 0));
    }
    return batch;
}

// One statement deletes the batch, so it goes whole or not at all; an id that matches no rows also
// gives true.
bool DurableQueue::Remove(std::string_view batchId) {
    Statement remove{Prepare("DELETE FROM events WHERE batch = ?")};
    if (!remove) {
        return false;
    }
    sqlite3_bind_text(remove, 1, batchId.data(), static_cast<int>(batchId.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(remove) != SQLITE_DONE) {
        LogError("removing a sent batch");
        return false;
    }
    return true;
}

} // namespace floorbound
