/*
 * Holds typed preferences in a map in memory and writes changes to a single SQLite table when
 * Save() is called. Opening checks the file and loads its rows into the map; a damaged file opened
 * for writing is moved aside and replaced by a fresh one. Getters read the map alone, while
 * setters and deletions change it and note the key. Save() turns the noted keys into one
 * transaction, where a key found in the map is written and a missing one is deleted. Rows that
 * can't be read are remembered by key, and the store is copied before a save overwrites them.
 */
#include "engine/services/PreferencesStore.h"

#include "engine/core/DevLog.h"
#include "engine/core/EngineLog.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

namespace floorbound {

namespace {

using Entries = std::map<std::string, PreferencesStore::Value, std::less<>>;

// The stored kind names; the file keeps them as text so that it reads plainly in any SQLite tool.
constexpr std::string_view intKind = "int";
constexpr std::string_view floatKind = "float";
constexpr std::string_view stringKind = "string";

// Another process holding the file (a second copy of the game, an inspector) gets this long to finish.
constexpr int busyTimeoutMilliseconds = 2000;

// The value column has no declared type, so SQLite keeps a value in the form it was bound and
// ReadValue can check that form against the kind. It may be NULL, which NaN needs.
constexpr const char* createTableSql = "CREATE TABLE IF NOT EXISTS preferences ("
                                       "key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value"
                                       ") WITHOUT ROWID";
constexpr const char* selectAllSql = "SELECT key, kind, value FROM preferences";
// Replacing the whole row also replaces its kind, so a key can change from int to string without
// leaving the old entry behind.
constexpr const char* writeSql = "INSERT OR REPLACE INTO preferences (key, kind, value) VALUES (?1, ?2, ?3)";
constexpr const char* deleteSql = "DELETE FROM preferences WHERE key = ?1";
constexpr const char* deleteAllSql = "DELETE FROM preferences";

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Damage to the file itself, as opposed to a file that is busy, unreadable or on a full disk.
bool IsDamage(int code) {
    // Extended result codes carry the primary code in their low byte: 267, a special case of
    // corruption, gives 267 & 0xff = 11, which is SQLITE_CORRUPT.
    const int primaryCode = code & 0xff;
    return primaryCode == SQLITE_CORRUPT || primaryCode == SQLITE_NOTADB;
}

// Binds text by length: keys and values may hold any byte, NUL included. SQLite reads a null pointer as SQL
// NULL, so an empty text must still point somewhere.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so the text must stay alive and
    // unchanged until the statement has been stepped.
    return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    // The blob call comes before the byte count, so that the count belongs to the bytes returned.
    // The pointer is null for SQL NULL and for empty content; both become an empty string.
    const auto* text = static_cast<const char*>(sqlite3_column_blob(statement, column));
    const int length = sqlite3_column_bytes(statement, column);
    return text == nullptr ? std::string() : std::string(text, static_cast<std::size_t>(length));
}

// UTC, to the second and without characters that are awkward in file names. Two calls within one
// second give the same stamp, so callers add a counter when the name is taken.
std::string UniversalTimeStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm universal{};
    gmtime_r(&now, &universal);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &universal);
    return stamp;
}

std::filesystem::path WithSuffix(std::filesystem::path file, std::string_view suffix) {
    // Appends to the file name itself, where /= would add a path component: "store" and "-wal"
    // give "store-wal".
    file += std::string(suffix);
    return file;
}

// Renames a damaged store and its journal files to "<file>.corrupt-<stamp>[-n]", never over an existing file.
// The journal moves too: it may hold the latest commits, and SQLite would discard it beside a fresh store.
ServiceResult MoveAside(const std::filesystem::path& file, std::filesystem::path& movedTo) {
    const std::filesystem::path base = WithSuffix(file, ".corrupt-" + UniversalTimeStamp());
    std::error_code error;
    movedTo = base;
    // A rename would silently replace an existing target, so a free name is sought first: the base
    // name, then "-2", "-3" and so on. The "-wal" name is checked as well because the journal
    // moves there next.
    for (int attempt = 2; std::filesystem::exists(movedTo, error) ||
                          std::filesystem::exists(WithSuffix(movedTo, "-wal"), error);
         ++attempt) {
        movedTo = WithSuffix(base, "-" + std::to_string(attempt));
    }
    // The main file goes first; if this fails, nothing has been moved yet.
    std::filesystem::rename(file, movedTo, error);
    if (error) {
        return ServiceResult::Failure("could not rename it to " + movedTo.string() + ": " + error.message());
    }
    for (std::string_view journalSuffix : {"-wal", "-shm"}) {
        const std::filesystem::path journal = WithSuffix(file, journalSuffix);
        if (!std::filesystem::exists(journal, error)) {
            continue;
        }
        // The journal keeps its suffix behind the new name, because SQLite looks for it beside the
        // store under exactly that name.
        std::filesystem::rename(journal, WithSuffix(movedTo, journalSuffix), error);
        if (error) {
            return ServiceResult::Failure("moved it to " + movedTo.string() + " but could not move " +
                                          journal.string() + ": " + error.message());
        }
    }
    return ServiceResult::Success();
}

} // namespace

// The open SQLite file behind a store, with the statements Save() reuses.
class PreferencesDatabase {
public:
    // The difference decides what happens to the file: a damaged one may be moved aside and
    // replaced, while a failed opening (busy, no permission, disk full) leaves it in place.
    enum class Outcome { opened, damaged, failed };

    // The database is set when the outcome is opened and null otherwise; the error is for the
    // other two outcomes.
    struct Opening {
        Outcome outcome = Outcome::failed;
        std::string error;
        std::unique_ptr<PreferencesDatabase> database;
    };

    // Takes over the connection, which may be null when SQLite could not allocate one; closing
    // null does nothing.
    explicit PreferencesDatabase(sqlite3* openedConnection) : connection(openedConnection) {}

    ~PreferencesDatabase() {
        // Statements first: SQLite refuses to close a connection with live statements.
        writeStatement.reset();
        deleteStatement.reset();
        deleteAllStatement.reset();
        sqlite3_close(connection);
    }

    PreferencesDatabase(const PreferencesDatabase&) = delete;
    PreferencesDatabase& operator=(const PreferencesDatabase&) = delete;

    // Opens, checks and reads the file into entries; the keys of rows that could not be read go to
    // `unreadable`. For reading only, the file is neither created nor changed.
    static Opening Open(const std::filesystem::path& file, PreferencesStore::OpenMode mode, Entries& entries,
                        std::set<std::string, std::less<>>& unreadable) {
        const bool readOnly = mode == PreferencesStore::OpenMode::readOnly;
        sqlite3* connection = nullptr;
        // Without the create flag a missing file is an error, so reading never leaves an empty
        // store behind.
        const int openCode = sqlite3_open_v2(
            file.c_str(), &connection,
            readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        // SQLite hands out a connection even when opening fails; it must be closed all the same.
        auto database = std::make_unique<PreferencesDatabase>(connection);
        if (openCode != SQLITE_OK) {
            return database->Failure(openCode);
        }
        sqlite3_extended_result_codes(connection, 1);
        // Set before the first statement that may need a lock, so that the journal change below
        // already waits for another process.
        sqlite3_busy_timeout(connection, busyTimeoutMilliseconds);

        std::string journalMode;
        if (const int code = database->QueryText(readOnly ? "PRAGMA journal_mode" : "PRAGMA journal_mode=WAL",
                                                 journalMode);
            code != SQLITE_OK) {
            return database->Failure(code);
        }
        if (journalMode != "wal" && !readOnly) {
            // Some file systems cannot share memory between processes; the rollback journal is still
            // crash-safe.
            DevLog::LogWarning("preferences store " + file.string() + " uses the " + journalMode +
                               " journal: the file system refused write-ahead logging");
        }
        // Makes a commit wait until its data has reached the disk, so that a successful Save() is
        // meant to survive a power cut. The setting belongs to the connection, not to the file,
        // and must be made at each opening.
        if (const int code = database->Execute("PRAGMA synchronous=FULL"); code != SQLITE_OK) {
            return database->Failure(code);
        }
        std::string check;
        // Damage can appear in two ways: as an error code from the query, or as a normal row with
        // a description in place of "ok". The first such row becomes the reason.
        if (const int code = database->QueryText("PRAGMA quick_check", check); code != SQLITE_OK) {
            return database->Failure(code);
        }
        if (check != "ok") {
            return database->Damaged(check);
        }
        // For reading only there is nothing to execute, and Execute accepts null as success. A
        // file without the table then fails in Load.
        if (const int code = database->Execute(readOnly ? nullptr : createTableSql); code != SQLITE_OK) {
            return database->Failure(code);
        }
        if (const int code = database->Load(entries, unreadable); code != SQLITE_OK) {
            return database->Failure(code);
        }
        // No write statements are prepared here, so they stay null; Save() refuses a read-only
        // store before it could reach Commit.
        if (readOnly) {
            return {Outcome::opened, {}, std::move(database)};
        }
        if (const int code = database->PrepareWrites(); code != SQLITE_OK) {
            return database->Failure(code);
        }
        return {Outcome::opened, {}, std::move(database)};
    }

    // Writes the changes in one transaction; on failure rolls back so that nothing is half-written.
    ServiceResult Commit(bool deleteAllFirst, const std::set<std::string, std::less<>>& changedKeys,
                         const Entries& entries) {
        // Takes the write lock at the start, so waiting for another process happens here and not
        // halfway through the changes.
        int code = Execute("BEGIN IMMEDIATE");
        // Clearing comes before the single keys, so a value set after DeleteAll() survives:
        // DeleteAll() then SetInt("a", 1) leaves just "a".
        if (code == SQLITE_OK && deleteAllFirst) {
            code = Run(deleteAllStatement.get());
        }
        for (auto key = changedKeys.begin(); code == SQLITE_OK && key != changedKeys.end(); ++key) {
            // The set holds keys without saying what was done to them; the map tells. A key that
            // was set and later deleted is no longer there and becomes a deletion.
            const auto entry = entries.find(*key);
            code = entry == entries.end() ? Delete(*key) : Write(*key, entry->second);
        }
        if (code == SQLITE_OK) {
            code = Execute("COMMIT");
        }
        if (code == SQLITE_OK) {
            return ServiceResult::Success();
        }
        // Taken before the rollback, which would replace the connection's last message with its
        // own.
        std::string message = sqlite3_errmsg(connection);
        // Autocommit is off while a transaction is open. When BEGIN failed, or SQLite has already
        // rolled back by itself, there is nothing to undo.
        if (!sqlite3_get_autocommit(connection)) {
            Execute("ROLLBACK");
        }
        return ServiceResult::Failure(message);
    }

    // A consistent copy of the whole file at `copy`, which must not exist.
    ServiceResult CopyTo(const std::filesystem::path& copy) {
        sqlite3_stmt* raw = nullptr;
        // Reads through the connection, so commits still in the journal are included, as they
        // would not be in a plain copy of the main file. VACUUM can't run inside a transaction, so
        // this must come before Commit.
        int code = sqlite3_prepare_v2(connection, "VACUUM INTO ?1", -1, &raw, nullptr);
        const Statement statement(raw);
        const std::string copyName = copy.string();
        if (code == SQLITE_OK) {
            BindText(statement.get(), 1, copyName);
            code = sqlite3_step(statement.get());
        }
        if (code == SQLITE_DONE) {
            return ServiceResult::Success();
        }
        return ServiceResult::Failure(sqlite3_errmsg(connection));
    }

private:
    // Builds the result while the connection is still open; it is closed when the caller's pointer
    // goes out of scope. Without a connection the text comes from the code alone.
    Opening Failure(int code) {
        const std::string message = connection != nullptr ? sqlite3_errmsg(connection) : sqlite3_errstr(code);
        if (IsDamage(code)) {
            return Damaged(message);
        }
        return {Outcome::failed, message, nullptr};
    }

    // A damaged file is closed without the usual checkpoint so that its bytes are moved aside as they are.
    Opening Damaged(std::string reason) {
        // Closing the last connection normally writes the journal back into the main file and
        // deletes it. The close happens as Open returns, before MoveAside renames the files.
        sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        return {Outcome::damaged, std::move(reason), nullptr};
    }

    int Execute(const char* sql) {
        return sql == nullptr ? SQLITE_OK : sqlite3_exec(connection, sql, nullptr, nullptr, nullptr);
    }

    // Runs sql and keeps the first column of its first row.
    int QueryText(const char* sql, std::string& result) {
        sqlite3_stmt* raw = nullptr;
        int code = sqlite3_prepare_v2(connection, sql, -1, &raw, nullptr);
        const Statement statement(raw);
        if (code != SQLITE_OK) {
            return code;
        }
        code = sqlite3_step(statement.get());
        if (code == SQLITE_ROW) {
            result = ColumnText(statement.get(), 0);
            code = sqlite3_step(statement.get());
        }
        // Runs the statement to its end, so that an error after the first row is still reported.
        // Without a row, the result keeps what the caller put in.
        while (code == SQLITE_ROW) {
            code = sqlite3_step(statement.get());
        }
        return code == SQLITE_DONE ? SQLITE_OK : code;
    }

    int Load(Entries& entries, std::set<std::string, std::less<>>& unreadable) {
        sqlite3_stmt* raw = nullptr;
        int code = sqlite3_prepare_v2(connection, selectAllSql, -1, &raw, nullptr);
        const Statement statement(raw);
        // Reported as "not a database", this code makes Failure treat the file as damaged, so that
        // opening for writing moves it aside.
        if ((code & 0xff) == SQLITE_ERROR) {
            // The table exists with other columns: this file is not one of our stores.
            return SQLITE_NOTADB;
        }
        if (code != SQLITE_OK) {
            return code;
        }
        while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) {
            std::string key = ColumnText(statement.get(), 0);
            if (std::optional<PreferencesStore::Value> value = ReadValue(statement.get())) {
                entries.insert_or_assign(std::move(key), std::move(*value));
            } else {
                // The row is left out of the map, so getters return their defaults for it and
                // HasKey says false, while the file still holds it.
                EngineLog::Write(LogLevel::warning,
                                 "preferences store: ignoring the unreadable entry \"" + key +
                                     "\" (the file is copied aside before anything overwrites it)");
                unreadable.insert(std::move(key));
            }
        }
        return code == SQLITE_DONE ? SQLITE_OK : code;
    }

    // A value counts when its kind and its storage form agree. An unknown kind, a mismatch or a
    // number out of range gives nullopt, and Load then lists the key as unreadable.
    static std::optional<PreferencesStore::Value> ReadValue(sqlite3_stmt* statement) {
        const std::string kind = ColumnText(statement, 1);
        const int storage = sqlite3_column_type(statement, 2);
        if (kind == intKind && storage == SQLITE_INTEGER) {
            const sqlite3_int64 value = sqlite3_column_int64(statement, 2);
            // SQLite integers have 64 bits. 2147483648 is one too large for the map's type and is
            // rejected here, where a cast would turn it into another number.
            if (value >= std::numeric_limits<std::int32_t>::min() &&
                value <= std::numeric_limits<std::int32_t>::max()) {
                return static_cast<std::int32_t>(value);
            }
        } else if (kind == floatKind && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
            // Whole numbers are accepted too: a 3 entered with another tool may be stored as an
            // integer and reads as 3.0. A float written by this store was widened to double, so
            // narrowing it gives the same value back.
            return static_cast<float>(sqlite3_column_double(statement, 2));
        } else if (kind == floatKind && storage == SQLITE_NULL) {
            // SQLite stores a NaN as NULL.
            return std::numeric_limits<float>::quiet_NaN();
        } else if (kind == stringKind && (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
            return ColumnText(statement, 2);
        }
        return std::nullopt;
    }

    int PrepareWrites() {
        for (auto [sql, statement] :
             {std::pair{writeSql, &writeStatement}, std::pair{deleteSql, &deleteStatement},
              std::pair{deleteAllSql, &deleteAllStatement}}) {
            sqlite3_stmt* raw = nullptr;
            // The persistent flag tells SQLite that the statement will be kept and reused for a
            // long time.
            const int code =
                sqlite3_prepare_v3(connection, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
            statement->reset(raw);
            if (code != SQLITE_OK) {
                return code;
            }
        }
        return SQLITE_OK;
    }

    int Write(std::string_view key, const PreferencesStore::Value& value) {
        sqlite3_stmt* statement = writeStatement.get();
        BindText(statement, 1, key);
        if (const auto* number = std::get_if<std::int32_t>(&value)) {
            BindText(statement, 2, intKind);
            sqlite3_bind_int(statement, 3, *number);
        } else if (const auto* real = std::get_if<float>(&value)) {
            BindText(statement, 2, floatKind);
            // A NaN bound here becomes NULL in the row, which ReadValue turns back into NaN.
            sqlite3_bind_double(statement, 3, *real);
        } else {
            // Whatever is neither int nor float is taken as a string, and std::get would throw for
            // anything else. A new type therefore needs its own kind name, a branch here and one
            // in ReadValue.
            BindText(statement, 2, stringKind);
            BindText(statement, 3, std::get<std::string>(value));
        }
        return Run(statement);
    }

    // Deleting a key that has no row also succeeds, so a key set and deleted between two saves
    // needs no special case.
    int Delete(std::string_view key) {
        BindText(deleteStatement.get(), 1, key);
        return Run(deleteStatement.get());
    }

    // Steps a prepared write once and readies it for the next use.
    static int Run(sqlite3_stmt* statement) {
        // The result is kept before the reset, which is needed after a failure too, or the
        // statement could not be bound again. Clearing the bindings drops pointers into the
        // caller's strings.
        const int code = sqlite3_step(statement);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return code == SQLITE_DONE ? SQLITE_OK : code;
    }

    sqlite3* connection;
    // The three statements are null until PrepareWrites has run and must be finalised before the
    // connection closes.
    Statement writeStatement;
    Statement deleteStatement;
    Statement deleteAllStatement;
};

PreferencesStore::OpenResult PreferencesStore::Open(const std::filesystem::path& file, OpenMode mode) {
    Entries entries;
    std::set<std::string, std::less<>> unreadable;
    PreferencesDatabase::Opening opening = PreferencesDatabase::Open(file, mode, entries, unreadable);
    // A reader reports the damage and leaves the file where it is.
    if (opening.outcome == PreferencesDatabase::Outcome::damaged && mode == OpenMode::readOnly) {
        return {nullptr, "the preferences store " + file.string() + " is damaged (" + opening.error + ")"};
    }
    if (opening.outcome == PreferencesDatabase::Outcome::damaged) {
        std::filesystem::path movedTo;
        // The damaged connection is already closed here, because Open returned no database with
        // that outcome.
        const ServiceResult moved = MoveAside(file, movedTo);
        if (!moved) {
            return {nullptr, "the preferences store " + file.string() + " is damaged (" + opening.error +
                                 ") and could not be moved aside: " + moved.Error()};
        }
        EngineLog::Write(LogLevel::warning, "the preferences store " + file.string() +
                                                " is not a valid store (" + opening.error +
                                                "); moved it to " + movedTo.string() +
                                                " and started a fresh store");
        // Damage may be found partway through loading, with some rows already in the map; they
        // must not leak into the fresh store.
        entries.clear();
        unreadable.clear();
        // Tried once more and no further: if the new file is reported as damaged as well, the
        // check below turns that into an error.
        opening = PreferencesDatabase::Open(file, mode, entries, unreadable);
    }
    if (opening.outcome != PreferencesDatabase::Outcome::opened) {
        return {nullptr, "could not open the preferences store " + file.string() + ": " + opening.error};
    }
    auto store = std::unique_ptr<PreferencesStore>(
        new PreferencesStore(file, std::move(opening.database), std::move(entries)));
    store->readOnly = mode == OpenMode::readOnly;
    store->unreadableKeys = std::move(unreadable);
    return {std::move(store), {}};
}

// Has no database, so Save() writes nothing, clears the change marks and reports success.
std::unique_ptr<PreferencesStore> PreferencesStore::OpenInMemory() {
    return std::unique_ptr<PreferencesStore>(new PreferencesStore({}, nullptr, {}));
}

PreferencesStore::PreferencesStore(std::filesystem::path storeFile,
                                   std::unique_ptr<PreferencesDatabase> storeDatabase, Entries storedEntries)
    : file(std::move(storeFile)), database(std::move(storeDatabase)), entries(std::move(storedEntries)) {}

// Does not save: changes made since the last successful Save() are lost. It is defined here, where
// PreferencesDatabase is a complete type and its pointer can delete it.
PreferencesStore::~PreferencesStore() = default;

namespace {

template <typename Type> const Type* Find(const Entries& entries, std::string_view key) {
    const auto entry = entries.find(key);
    // Gives null for a missing key and also for a value of another type. Nothing is converted, so
    // GetInt on a key stored as float returns the default.
    return entry == entries.end() ? nullptr : std::get_if<Type>(&entry->second);
}

} // namespace

std::int32_t PreferencesStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto* value = Find<std::int32_t>(entries, key);
    return value != nullptr ? *value : defaultValue;
}

float PreferencesStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto* value = Find<float>(entries, key);
    return value != nullptr ? *value : defaultValue;
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto* value = Find<std::string>(entries, key);
    return value != nullptr ? *value : std::string(defaultValue);
}

void PreferencesStore::SetInt(std::string_view key, std::int32_t value) {
    // Replaces a value of any type. The key is marked even when the value is the same as before,
    // and the file changes at the next Save().
    entries.insert_or_assign(std::string(key), value);
    MarkChanged(key);
}

void PreferencesStore::SetFloat(std::string_view key, float value) {
    entries.insert_or_assign(std::string(key), value);
    MarkChanged(key);
}

void PreferencesStore::SetString(std::string_view key, std::string_view value) {
    entries.insert_or_assign(std::string(key), std::string(value));
    MarkChanged(key);
}

bool PreferencesStore::HasKey(std::string_view key) const {
    // True for any type, so a key can exist while a getter of another type still returns its
    // default.
    return entries.find(key) != entries.end();
}

void PreferencesStore::DeleteKey(std::string_view key) {
    // Marked even when absent from memory, so that Save() also clears a row that could not be read.
    if (const auto entry = entries.find(key); entry != entries.end()) {
        entries.erase(entry);
    }
    MarkChanged(key);
}

void PreferencesStore::DeleteAll() {
    entries.clear();
    // Earlier marks are no longer needed, since the pending deletion covers their rows. Keys set
    // from now on are marked again and written after it.
    changedKeys.clear();
    deleteAllPending = true;
}

void PreferencesStore::MarkChanged(std::string_view key) {
    // Looks first, so that a key changed repeatedly doesn't build a new string each time.
    if (changedKeys.find(key) == changedKeys.end()) {
        changedKeys.emplace(key);
    }
}

ServiceResult PreferencesStore::Save() {
    if (database != nullptr && (deleteAllPending || !changedKeys.empty())) {
        // The copy of unreadable rows comes before the commit, and a failed copy stops the save. A
        // read-only store fails here only when it has changes to write.
        ServiceResult committed =
            readOnly ? ServiceResult::Failure("it was opened for reading only") : KeepUnreadableRowsAside();
        if (committed) {
            committed = database->Commit(deleteAllPending, changedKeys, entries);
        }
        // Returns with the marks and the pending deletion still set, so the next Save() tries the
        // same changes again.
        if (!committed) {
            const std::string message =
                "could not save the preferences store " + file.string() + ": " + committed.Error();
            EngineLog::Write(LogLevel::error, message);
            return ServiceResult::Failure(message);
        }
        if (deleteAllPending) {
            unreadableKeys.clear();
        }
        // These rows have now been replaced or deleted, so there is nothing left in them to
        // protect.
        for (const std::string& key : changedKeys) {
            if (const auto found = unreadableKeys.find(key); found != unreadableKeys.end()) {
                unreadableKeys.erase(found);
            }
        }
    }
    deleteAllPending = false;
    changedKeys.clear();
    return ServiceResult::Success();
}

ServiceResult PreferencesStore::KeepUnreadableRowsAside() {
    // Asks whether this save touches an unreadable row. With "volume" unreadable, saving "name"
    // makes no copy, while setting or deleting "volume" or calling DeleteAll() does.
    const bool overwrites =
        std::any_of(unreadableKeys.begin(), unreadableKeys.end(), [this](const auto& key) {
            return deleteAllPending || changedKeys.find(key) != changedKeys.end();
        });
    // One copy is enough for the life of the store object: it holds the whole table, and
    // unreadable keys are collected at opening and not added later.
    if (!overwrites || keptUnreadableRows) {
        return ServiceResult::Success();
    }
    const std::filesystem::path base = WithSuffix(file, ".unreadable-" + UniversalTimeStamp());
    std::filesystem::path copy = base;
    std::error_code error;
    for (int attempt = 2; std::filesystem::exists(copy, error); ++attempt) {
        copy = WithSuffix(base, "-" + std::to_string(attempt));
    }
    if (ServiceResult copied = database->CopyTo(copy); !copied) {
        return ServiceResult::Failure(
            "a row that could not be read would be overwritten, and the store could "
            "not be copied to " +
            copy.string() + " first: " + copied.Error());
    }
    // Set after the copy has succeeded, so that a failed one is attempted again at the next save.
    keptUnreadableRows = true;
    EngineLog::Write(LogLevel::warning, "the preferences store " + file.string() +
                                            " held rows that could not be read; before they are overwritten "
                                            "the store was copied to " +
                                            copy.string());
    return ServiceResult::Success();
}

} // namespace floorbound
