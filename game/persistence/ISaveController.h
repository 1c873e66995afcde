#pragma once

#include "engine/core/DevLog.h"
#include "engine/scene/Component.h"
#include "game/persistence/DateTime.h"
#include "game/persistence/SerializationExtensions.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace floorbound {

class GameController;

// A key-value save store of ints, floats and strings; records are kept as plain record text (XML in
// Base64, neither compressed nor encrypted) through the string operations. The game controller holds
// two of them, the preferences and the save game; the same object may serve as both.
//
// Call Initialize once before anything else. Whether a write is visible before Save() and when it
// becomes durable is each store's own rule.
class ISaveController : public Component {
public:
    virtual void Initialize(GameController& gameController) = 0;
    // Makes every value written so far durable (or hands it to the store that does).
    virtual void Save() = 0;
    virtual void DeleteAll() = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    // Each getter answers `defaultValue` when the key is absent.
    virtual float GetFloat(std::string_view key, float defaultValue) = 0;
    virtual int GetInt(std::string_view key, int defaultValue) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) = 0;
    virtual bool HasKey(std::string_view key) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    // A diagnostic dump of the store; nothing by default.
    virtual void LogPrintSavegame() {}
    // The text under `key` is there but does not decode as its record, and a fresh record is about to
    // replace it: a store that can keeps a copy of what it holds first. Logs a warning by default.
    virtual void KeepDamagedValue(std::string_view key) {
        DevLog::LogWarning("The record under {0} does not decode; a fresh record replaces it", key);
    }

    // What failed to be saved since the last call (a value refused, a record or blob that does not
    // encode, a commit the disk refused), one message each; the list is emptied.
    std::vector<std::string> TakeSaveFailures() { return std::exchange(saveFailures, {}); }

    // The record stored under `key`; none when the key is absent, empty or its text does not decode.
    template <class Record> std::optional<Record> GetObject(std::string_view key) {
        const std::string text = GetString(key, "");
        if (text.empty()) {
            return std::nullopt;
        }
        std::optional<Record> record =
            SerializationExtensions::DeserializeFromBase64<Record>(text, std::nullopt, false, nullptr);
        if (!record) {
            KeepDamagedValue(key);
        }
        return record;
    }
    template <class Record> void GetObject(std::string_view key, std::optional<Record>& obj) {
        obj = GetObject<Record>(key);
    }
    // The record stored under `key`, or `defaultT` when the key is absent, empty or does not decode.
    template <class Record> void GetObject(std::string_view key, Record& obj, const Record& defaultT) {
        std::optional<Record> record = GetObject<Record>(key);
        obj = record ? std::move(*record) : defaultT;
    }
    // Stores the record as plain record text. A record that does not encode is logged and nothing is
    // stored, so the text already under `key` stays; the save counts as failed (TakeSaveFailures).
    template <class Record> void SetObject(std::string_view key, const Record& obj) {
        const std::string text = SerializationExtensions::SerializeToBase64(obj, false, nullptr);
        if (text.empty()) {
            // The codec has logged why; an empty text would replace a good record by nothing.
            DevLog::LogError("Could not save Object to {0} \nException: {1}", key,
                             "the record could not be encoded");
            ReportSaveFailure("the record " + std::string(key) + " could not be encoded");
            return;
        }
        SetString(key, text);
    }

    // Adds 1 to the int under `counter` (read with `defaultValue`), stores it and returns it.
    int IncrementCounter(std::string_view counter, int defaultValue);
    // Stores the date-time's packed form (kind and ticks in one 64-bit number) as decimal text.
    void WriteTimestamp(std::string_view key, const DateTime& time);
    // The date-time written by WriteTimestamp, with its kind; `defaultValue` when the key is absent,
    // holds 0 or holds text that is not a whole number.
    DateTime ReadTimestamp(std::string_view key, const DateTime& defaultValue);
    // Stored as the int 1 or 0.
    void SetBool(std::string_view key, bool value);
    // The int under `key`: 0 is false, 1 is true, anything else (absent included) `defaultValue`.
    bool GetBool(std::string_view key, bool defaultValue);

protected:
    // Notes a save that failed, for the game controller to surface.
    void ReportSaveFailure(std::string message) { saveFailures.push_back(std::move(message)); }

private:
    std::vector<std::string> saveFailures;
};

} // namespace floorbound
