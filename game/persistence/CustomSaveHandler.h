#pragma once

#include "engine/content/ContentReferences.h"
#include "game/persistence/ISaveController.h"
#include "game/persistence/CustomSaveHandlerSettings.h"
#include "game/persistence/SerializableDictionary.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace floorbound {

class PreferencesStore;

// The save game store: every key and value in memory as one string-to-string map, written as a single
// compressed and encrypted record text (Base64) under `SaveStats` in the platform's preferences store.
//
// Writes change only the map in memory; Save() hands the whole blob to the preferences store, and the
// game controller's SaveData commits it there together with the preferences, so that a crash leaves
// the previous or the new blob, never a torn one. A stored blob that does not decode, wholly or in one
// record, is first kept in a file beside the preferences store, since the next save overwrites it; if it
// cannot be kept, the store does not save at all. Without its cipher key the store never writes.
class CustomSaveHandler : public ISaveController {
public:
    using Map = SerializableDictionary<std::string, std::string>;

    // Authored.
    // The preferences key of the blob.
    std::string SaveStats = "Secrets";
    // SaveKey and AppKey.
    SettingsRef<CustomSaveHandlerSettings> settings;
    bool compressed = true;
    bool encrypted = true;
    // Save when the store is destroyed (application quit or scene unload).
    bool saveOnQuit = true;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("SaveStats", SaveStats);
        visit("settings", settings);
        visit("compressed", compressed);
        visit("encrypted", encrypted);
        visit("saveOnQuit", saveOnQuit);
    }

    // Run-time state.
    // True when the map changed since it was last written.
    bool change = false;
    // None before Initialize, or when the store could not start.
    std::optional<Map> data;

    void Awake() override;
    void OnDestroy() override;

    // Loads the cipher key and the map.
    void Initialize(GameController& gameController) override;
    // Writes the blob if the map changed.
    void Save() override;
    void DeleteAll() override;
    // Removes the key; when it was present, saves at once.
    void DeleteKey(std::string_view key) override;
    float GetFloat(std::string_view key, float defaultValue) override;
    int GetInt(std::string_view key, int defaultValue) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) override;
    bool HasKey(std::string_view key) override;
    void SetFloat(std::string_view key, float value) override;
    void SetInt(std::string_view key, int value) override;
    // A key or value holding a character XML cannot carry (a control character) is refused with an error
    // and counts as a failed save: the blob could not hold it.
    void SetString(std::string_view key, std::string_view value) override;
    // Keeps the stored blob, which holds the damaged record, beside the preferences store.
    void KeepDamagedValue(std::string_view key) override;

    // False when there is no map yet.
    bool ContainsKey(std::string_view key) const;
    // After a save slot was loaded into the store.
    void ResetChangeFlag() { change = false; }
    // Removes the blob from the preferences store.
    void DeleteCompletely();
    // The keys of the map, sorted; empty before Initialize.
    std::vector<std::string> Keys() const;

    const std::string& SaveKey() const;
    const std::string& AppKey() const;

private:
    // Initialize without a controller, which the store does not need.
    void InitializeStore();
    void Load();
    std::string StoredBlob() const;
    // Copies a damaged blob into the data folder before anything can overwrite it; when that fails the
    // store stops saving. `damage` and `outcome` make the logged message.
    void KeepDamagedBlob(const std::string& text, const std::string& damage, const std::string& outcome);
    const CipherKey* Key() const;
    PreferencesStore* Store() const;

    // The damaged blob already kept, so that a reload does not keep it twice.
    std::string keptBlob;
    // Why the store must not write (no key, or a damaged blob that could not be kept); empty when it may.
    std::string unusable;
};

} // namespace floorbound
