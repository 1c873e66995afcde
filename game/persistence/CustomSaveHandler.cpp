/*
 * Keeps the save game as one string map in memory and moves it, as a single encoded text, to and
 * from the preferences store. Starting up loads the shared cipher key first and then decodes the
 * stored text, since decoding needs that key. Setters touch only the map and raise `change`;
 * Save() encodes the map when that flag is up. A non-empty `unusable` blocks every write until the
 * store is initialized again, which protects a stored text that could be neither read nor copied
 * aside.
 */
#include "game/persistence/CustomSaveHandler.h"

#include "engine/core/EngineLog.h"
#include "engine/scene/Scene.h"
#include "engine/services/AppPaths.h"
#include "engine/services/PreferencesStore.h"
#include "game/persistence/DeviceStorage.h"
#include "game/persistence/SerializationExtensions.h"
#include "game/persistence/StoredNumberText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <system_error>

namespace floorbound {

namespace {

// Characters XML 1.0 cannot hold at all.
bool HoldsUnwritableCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char character) {
        // Plain char may be signed; without the cast, UTF-8 bytes from 0x80 up would be negative,
        // fall below 0x20 and be refused as control characters.
        const auto code = static_cast<unsigned char>(character);
        return code < 0x20 && character != '\t' && character != '\n' && character != '\r';
    });
}

// The key as part of a file name: letters, digits, "-" and "_" only.
std::string FileNamePart(std::string_view text) {
    std::string part;
    for (const char character : text) {
        // Explicit ranges keep the result independent of the locale. Each other byte becomes its
        // own "_", so "a/b" gives "a_b" and a two-byte UTF-8 letter gives "__".
        const bool plain = (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
                           (character >= '0' && character <= '9') || character == '-' || character == '_';
        part += plain ? character : '_';
    }
    return part.empty() ? "save" : part;
}

std::string UtcTimeStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    // The text has no colons or slashes, so it can go into a file name. It resolves only whole
    // seconds, so two calls can return the same stamp and the caller must handle the clash.
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// SaveKey() and AppKey() return references, so their fallback has to outlive the call; a temporary
// string would dangle.
const std::string emptyText;

} // namespace

void CustomSaveHandler::Awake() {
    // Only the key names go into the dump, not the stored values.
    GetScene().onStateDump.AddListener(*this, [this](nlohmann::json& dump) { dump["saveKeys"] = Keys(); });
}

void CustomSaveHandler::OnDestroy() {
    if (!saveOnQuit || !data) {
        return;
    }
    // Save() only hands the text to the preferences store; the commit below has to follow it, or
    // the last changes would not be part of what is committed.
    Save();
    // What the platform would flush at exit: the engine's store drops what is not committed.
    if (PreferencesStore* store = Store()) {
        static_cast<void>(store->Save());
    }
}

void CustomSaveHandler::Initialize(GameController&) {
    InitializeStore();
}

void CustomSaveHandler::InitializeStore() {
    // DeleteAll() runs this again on a live store, so state from the earlier start is dropped
    // first. `keptBlob` stays, which prevents a second copy of the same damaged text.
    data.reset();
    change = false;
    unusable.clear();
    // The content check refuses these keys before the game starts; a store reached without them still
    // never writes the save game in the clear.
    if (AppKey().empty()) {
        unusable = "the save game store on \"" + Object().Path() + "\" has no AppKey";
        EngineLog::Write(LogLevel::error,
                         "CustomSaveHandler on \"" + Object().Path() +
                             "\": device-specific storage is not supported. Create the application key once "
                             "with tools/create-app-key, commit its settings file and never change it "
                             "afterwards; until then nothing is saved.");
        return;
    }
    // This also replaces the process-wide key, and it has to succeed before Load(), which decodes
    // with that key.
    if (!DeviceStorage::LoadData(AppKey(), SaveKey())) {
        DevLog::LogError("Could not load data");
        unusable = "the save game store's AppKey does not unscramble with its SaveKey";
        EngineLog::Write(LogLevel::error, unusable + "; nothing is saved");
        return;
    }
    Load();
}

void CustomSaveHandler::Save() {
    // Tested before `change`, so a blocked store reports a failure on every call, even when
    // nothing was modified.
    if (!unusable.empty()) {
        ReportSaveFailure(unusable);
        return;
    }
    if (!change || !data) {
        return;
    }
    PreferencesStore* store = Store();
    if (!store) {
        return;
    }
    // Key() answers null both when encryption is switched off and when the key is missing. This
    // test separates the two; without it a missing key would reach the codec as a request for
    // plain text.
    if (encrypted && !DeviceStorage::encryption) {
        ReportSaveFailure(
            "the save game store has no cipher key; the save game is never written unencrypted");
        return;
    }
    const std::string text = SerializationExtensions::SerializeToBase64(*data, compressed, Key());
    if (text.empty()) {
        // The codec has logged why; an empty or partial blob would erase the stored save. Tried again
        // next time.
        DevLog::LogError("Savegame error: the save game could not be encoded");
        ReportSaveFailure("the save game could not be encoded; the previous save stays");
        return;
    }
    // Cleared only once the text exists; the earlier exits leave it set, so a later Save() tries
    // again.
    change = false;
    store->SetString(SaveStats, text);
}

void CustomSaveHandler::DeleteAll() {
    // Reloading first sends a stored text that does not decode through KeepDamagedBlob() before
    // the empty map replaces it. If that copy fails, the Save() below is refused and the stored
    // text stays.
    InitializeStore();
    if (!data) {
        return;
    }
    data->clear();
    // Forces the empty map to be written; the reload has just lowered the flag, and Save() would
    // otherwise return without touching the old text.
    change = true;
    Save();
}

void CustomSaveHandler::DeleteKey(std::string_view key) {
    if (data && data->erase(std::string(key)) > 0) {
        change = true;
        Save();
    }
}

float CustomSaveHandler::GetFloat(std::string_view key, float defaultValue) {
    if (!data) {
        return defaultValue;
    }
    const auto found = data->find(std::string(key));
    if (found == data->end()) {
        return defaultValue;
    }
    // Text that is present but does not parse as a number reads like an absent key: the caller
    // gets `defaultValue`.
    return StoredNumberText::ParseFloat(found->second, NumberFormat::FromCurrentLocale())
        .value_or(defaultValue);
}

int CustomSaveHandler::GetInt(std::string_view key, int defaultValue) {
    if (!data) {
        return defaultValue;
    }
    const auto found = data->find(std::string(key));
    return found == data->end() ? defaultValue
                                : StoredNumberText::ParseInt(found->second).value_or(defaultValue);
}

std::string CustomSaveHandler::GetString(std::string_view key, std::string_view defaultValue) {
    if (!data) {
        return std::string(defaultValue);
    }
    const auto found = data->find(std::string(key));
    return found == data->end() ? std::string(defaultValue) : found->second;
}

bool CustomSaveHandler::HasKey(std::string_view key) {
    return ContainsKey(key);
}

void CustomSaveHandler::SetFloat(std::string_view key, float value) {
    SetString(key, StoredNumberText::FormatFloat(value));
}

void CustomSaveHandler::SetInt(std::string_view key, int value) {
    SetString(key, std::to_string(value));
}

void CustomSaveHandler::SetString(std::string_view key, std::string_view value) {
    if (!data) {
        return;
    }
    if (HoldsUnwritableCharacter(key) || HoldsUnwritableCharacter(value)) {
        // A key that itself holds a control character is not repeated in the log or the failure
        // message.
        const std::string named = HoldsUnwritableCharacter(key) ? std::string("a key") : std::string(key);
        DevLog::LogError("Savegame error: the value for {0} holds a control character and was not stored",
                         named);
        ReportSaveFailure("the value for " + named + " holds a control character and was not stored");
        return;
    }
    // The flag goes up even when the new value equals the old one, so the next Save() encodes the
    // whole map again.
    data->insert_or_assign(std::string(key), std::string(value));
    change = true;
}

bool CustomSaveHandler::ContainsKey(std::string_view key) const {
    return data && data->contains(std::string(key));
}

void CustomSaveHandler::DeleteCompletely() {
    if (PreferencesStore* store = Store()) {
        // The map in memory and `change` are left alone, so a later Save() with the flag up writes
        // the text again.
        store->DeleteKey(SaveStats);
    }
}

std::vector<std::string> CustomSaveHandler::Keys() const {
    std::vector<std::string> keys;
    if (data) {
        for (const auto& [key, value] : *data) {
            keys.push_back(key);
        }
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

const std::string& CustomSaveHandler::SaveKey() const {
    return settings ? settings->SaveKey : emptyText;
}

const std::string& CustomSaveHandler::AppKey() const {
    return settings ? settings->AppKey : emptyText;
}

void CustomSaveHandler::Load() {
    data.reset();
    const std::string text = StoredBlob();
    if (!text.empty()) {
        // `compressed` and Key() must match what Save() used when the text was written, since both
        // are passed in from the current settings.
        data = SerializationExtensions::DeserializeFromBase64<Map>(text, std::nullopt, compressed, Key());
        if (!data) {
            DevLog::LogError("Savegame error: the stored save game does not decode");
            KeepDamagedBlob(text, "the stored save game under \"" + SaveStats + "\" does not decode",
                            "the game starts from an empty save");
        }
    }
    if (!data) {
        // Not marked changed: an empty store is not written until something is stored.
        data.emplace();
    }
}

void CustomSaveHandler::KeepDamagedValue(std::string_view key) {
    // The copy is taken from the preferences store, not from the map, because the map may already
    // hold newer values.
    const std::string text = StoredBlob();
    if (text.empty()) {
        return;
    }
    KeepDamagedBlob(text,
                    "the record under \"" + std::string(key) + "\" in the stored save game does not decode",
                    "the record starts fresh");
}

std::string CustomSaveHandler::StoredBlob() const {
    PreferencesStore* store = Store();
    return store ? store->GetString(SaveStats, "") : std::string();
}

void CustomSaveHandler::KeepDamagedBlob(const std::string& text, const std::string& damage,
                                        const std::string& outcome) {
    // Two bad records in one stored text both arrive here with the same text; the second call
    // finds it already kept and adds no file.
    if (text == keptBlob) {
        return;
    }
    // Until the damaged blob is kept somewhere, nothing may overwrite it.
    const auto refuseSaving = [&](const std::string& why) {
        unusable = damage + " and " + why + "; it is not overwritten, so nothing is saved";
        EngineLog::Write(LogLevel::error, unusable);
    };
    const AppPaths* paths = GetScene().Services().paths;
    // The order matters: the folder is created only when a path is known.
    if (!paths || paths->DataFolder().empty() || !paths->CreateDataFolder()) {
        refuseSaving("there is no data folder to keep it in");
        return;
    }
    const std::filesystem::path base =
        paths->DataFolder() / (FileNamePart(SaveStats) + ".damaged-" + UtcTimeStamp());
    std::filesystem::path file = base;
    std::error_code error;
    // Copies made within one second get different names: the plain name first, then "-2", "-3" and
    // so on. If the existence test itself fails it answers false, which ends the loop and leaves
    // the error to the open below.
    for (int attempt = 2; std::filesystem::exists(file, error); ++attempt) {
        file = base.string() + "-" + std::to_string(attempt);
    }
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream << text;
    // Buffered text may reach the disk only at close, so the stream is tested afterwards; that one
    // test covers a failed open, write or flush.
    stream.close();
    if (!stream) {
        refuseSaving("it could not be kept in " + file.string());
        return;
    }
    // Remembered only after success, so a failed copy is attempted again the next time this text
    // is found damaged.
    keptBlob = text;
    EngineLog::Write(LogLevel::warning, damage + "; it was kept in " + file.string() + " and " + outcome);
}

const CipherKey* CustomSaveHandler::Key() const {
    // Points into the shared optional, so the result must not be held across a call that loads or
    // generates a key.
    return encrypted && DeviceStorage::encryption ? &*DeviceStorage::encryption : nullptr;
}

PreferencesStore* CustomSaveHandler::Store() const {
    return GetScene().Services().preferences;
}

} // namespace floorbound
