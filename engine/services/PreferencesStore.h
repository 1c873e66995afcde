#pragma once

#include "engine/services/ServiceResult.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace floorbound {

class PreferencesDatabase;

// The player's preferences: a key-value store of ints, floats and strings.
//
// Every read and write acts on memory at once; Save() commits all changes since the last Save in one SQLite
// transaction (WAL journal, synchronous=FULL), so a killed process or a power cut leaves the last saved
// state. Changes not saved are dropped when the store is destroyed: call Save() before letting it go. A key
// holds one type at a time; setting another type replaces it, and reading it as another type gives the
// default. Keys and values are arbitrary bytes (they never become SQL text). The file is read once on
// opening: one store per file, used from one thread; another process's later writes to the file are not seen.
class PreferencesStore {
public:
    // What one key holds.
    using Value = std::variant<std::int32_t, float, std::string>;

    struct OpenResult {
        std::unique_ptr<PreferencesStore> store; // null when the file could not be opened
        std::string error;                       // why, when store is null
    };

    enum class OpenMode { readWrite, readOnly };

    // Opens the store file, creating it when missing (its folder must exist). A file that is not a valid
    // store is renamed "<file>.corrupt-<UTC time stamp>" (with its journal files), the engine log warns, and
    // a fresh store is used; nothing is deleted. A row that cannot be read (a kind this build does not
    // know) is left out with a warning; before a Save() would overwrite or delete it, the whole file is
    // copied to "<file>.unreadable-<UTC time stamp>".
    // With OpenMode::readOnly the file is never created, moved or changed: a missing or damaged file is
    // an error, and Save() of any change fails.
    static OpenResult Open(const std::filesystem::path& file, OpenMode mode = OpenMode::readWrite);
    // A store that lives only in memory, for headless tests and tools that must not touch disk: it behaves
    // like a file store whose Save() always succeeds and keeps nothing beyond the object's life.
    static std::unique_ptr<PreferencesStore> OpenInMemory();

    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    // The int stored under key, or defaultValue when the key is absent or holds another type.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    // Stores value under key (visible at once, durable after Save()).
    void SetInt(std::string_view key, std::int32_t value);
    // The float stored under key, or defaultValue when the key is absent or holds another type.
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    // Stores value under key (visible at once, durable after Save()); NaN and infinities are kept.
    void SetFloat(std::string_view key, float value);
    // The string stored under key, or defaultValue when the key is absent or holds another type.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // Stores a copy of value under key (visible at once, durable after Save()).
    void SetString(std::string_view key, std::string_view value);

    // Whether key holds a value of any type.
    bool HasKey(std::string_view key) const;
    // Removes key (durable after Save()); a missing key is not an error.
    void DeleteKey(std::string_view key);
    // Removes every key (durable after Save()).
    void DeleteAll();

    // Makes every change since the last Save durable, all or nothing. On failure nothing is committed, the
    // changes stay in memory for the next Save, and the engine log and the result say why.
    ServiceResult Save();

    // The store file; empty for an in-memory store.
    const std::filesystem::path& File() const { return file; }

private:
    PreferencesStore(std::filesystem::path storeFile, std::unique_ptr<PreferencesDatabase> storeDatabase,
                     std::map<std::string, Value, std::less<>> storedEntries);

    void MarkChanged(std::string_view key);
    // Copies the file aside when this Save would overwrite a row that could not be read.
    ServiceResult KeepUnreadableRowsAside();

    std::filesystem::path file;
    std::unique_ptr<PreferencesDatabase> database; // null for an in-memory store
    std::map<std::string, Value, std::less<>> entries;
    // What Save() must write: a delete of everything first, then each changed key's current state.
    bool deleteAllPending = false;
    std::set<std::string, std::less<>> changedKeys;
    bool readOnly = false;
    // Rows on disk that could not be read, not yet overwritten; one copy of the file keeps them all.
    std::set<std::string, std::less<>> unreadableKeys;
    bool keptUnreadableRows = false;
};

} // namespace floorbound
