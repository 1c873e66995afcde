/*
 * Copies the configured store keys into snapshot files and writes such snapshots back into the
 * stores. Saving gathers the values in SaveSlotData and ends in HandleSaveSlotData, which writes
 * the file and updates both lists; loading, from a slot or from raw bytes, ends in
 * HandleLoadedData. A slot id is a position in saveFileNames, so ids refer to existing files only
 * once RefreshSlotsList has listed them or a save has added them. The stores are found by position
 * in saveControllers, which has to be filled before a save or load.
 */
#include "game/saves/SaveSlots.h"

#include "engine/core/EngineLog.h"
#include "engine/scene/ApplicationControl.h"
#include "engine/scene/Scene.h"
#include "engine/services/AppInfo.h"
#include "engine/services/AppPaths.h"
#include "engine/services/PreferencesStore.h"
#include "engine/services/TimeSource.h"
#include "engine/text/TextFormat.h"
#include "game/behaviours/GameContext.h"
#include "game/persistence/CustomSaveHandler.h"
#include "game/persistence/DateTime.h"
#include "game/persistence/SerializationExtensions.h"

#include <spawn.h>

#include <algorithm>
#include <chrono>
#include <system_error>

// POSIX leaves this declaration to the program. OpenStorageLocation passes it on, so the child
// process gets this process's environment.
extern char** environ;

namespace floorbound {

namespace {

// Where the high-score counter keeps the high score, saved the moment it is beaten.
constexpr std::string_view highScoreKey = "Highscore";

bool IsPlainFileName(std::string_view name) {
    // The explicit length 3 keeps the NUL in the searched set; built from the literal alone, the
    // view would end before it. "a/b.dat" is refused, while "a..b.dat" passes because only the
    // whole names "." and ".." are special.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

} // namespace

void SaveSlots::OnInitialize() {
    DevLog::LogError(
        "[SaveSlots] For production you should enable encryption! refusing to work until you fix it");
}

void SaveSlots::UpdateSaveControllerList() {
    saveControllers.clear();
    if (gameContext) {
        // The order has to match the SaveDevices values, because Store uses them as indexes:
        // Preferences is 0 and SaveGame is 1.
        saveControllers = {gameContext->preferences, gameContext->saveGame};
    }
}

std::filesystem::path SaveSlots::StorageLocation() const {
    const AppPaths* paths = GetScene().Services().paths;
    if (!paths || paths->DataFolder().empty()) {
        DevLog::LogError("[SaveSlots] There is no data folder for the save slots");
        return {};
    }
    const std::filesystem::path folder = paths->DataFolder() / "SaveSlots";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The error code is tested rather than the return value, since create_directories also returns
    // false when the folder already exists.
    if (error) {
        DevLog::LogError("[SaveSlots] Cannot create {0}: {1}", folder.string(), error.message());
        return {};
    }
    return folder;
}

// Relies on savegames being sorted by slot id without duplicates, so the first position that
// differs from its id is the gap. Ids 0, 1, 3 give 2, because position 2 holds id 3; ids 0, 1, 2
// give 3, and an empty list gives 0.
int SaveSlots::NextOpenSlot() const {
    for (std::size_t index = 0; index < savegames.size(); ++index) {
        if (savegames[index].slotID != static_cast<int>(index)) {
            return static_cast<int>(index);
        }
    }
    return static_cast<int>(savegames.size());
}

void SaveSlots::SaveSlot() {
    SaveSlotData(NextOpenSlot(), true);
}

void SaveSlots::SaveSlot(int slot) {
    SaveSlotData(slot, true);
}

bool SaveSlots::SaveSlotData(int slot, bool overwrite) {
    SlotData data;
    for (const SaveEntry& entry : saveSlotEntries.entries) {
        // Keeping the first entry agrees with FindDeviceID, so on loading a value goes back to the
        // store it was read from.
        if (data.contains(entry.key)) {
            DevLog::LogError("[SaveSlots] The key {0} is listed twice; the snapshot keeps its first entry",
                             entry.key);
            continue;
        }
        ISaveController* store = Store(static_cast<int>(entry.device));
        if (!store) {
            DevLog::LogError("[SaveSlots] There is no store for {0}; it is left out of the snapshot",
                             entry.key);
            continue;
        }
        // A key the store does not hold is recorded as an empty string, and loading the snapshot
        // sets that empty string.
        data.emplace(entry.key, store->GetString(entry.key, ""));
    }
    // Version 1.2 and a high score of 1200 give the two lines "v1.2" and "Example: 1200".
    data.note = Format("v{0}\nExample: {1}", ApplicationVersion(), HighScore());
    // A slot without a name gets a new one, which HandleSaveSlotData appends, so the requested
    // number is not kept: with three names listed, slot 7 becomes id 3.
    return HandleSaveSlotData(SlotFileName(slot).value_or(NewSlotName()), std::move(data), overwrite);
}

void SaveSlots::LoadSlot(int slot) {
    LoadSlotData(slot, true);
}

bool SaveSlots::LoadSlotData(int slot, bool reloadScene) {
    const std::optional<std::string> name = SlotFileName(slot);
    const std::optional<std::filesystem::path> file = name ? SlotFile(*name) : std::nullopt;
    std::optional<SlotData> data = file ? ReadSlotFile(*file) : std::nullopt;
    // Nothing has been changed up to here, so a snapshot that cannot be read leaves the stores and
    // the change flag as they were.
    if (!data) {
        return false;
    }
    ResetSaveGameChangeFlag();
    HandleLoadedData(*data, reloadScene);
    return true;
}

void SaveSlots::DeleteSlot(int slot) {
    const std::optional<std::string> name = SlotFileName(slot);
    if (const std::optional<std::filesystem::path> file = name ? SlotFile(*name) : std::nullopt) {
        // A file that is already gone is no error for remove. Both lists keep their entries, so
        // the other slot ids stay valid until the next refresh.
        std::error_code error;
        std::filesystem::remove(*file, error);
        if (error) {
            DevLog::LogError("[SaveSlots] Cannot delete {0}: {1}", file->string(), error.message());
        }
    }
}

void SaveSlots::ReplaceNoteInfo(int slot, const std::string& text) {
    const std::optional<std::string> name = SlotFileName(slot);
    const std::optional<std::filesystem::path> file = name ? SlotFile(*name) : std::nullopt;
    std::error_code error;
    if (!file || !std::filesystem::exists(*file, error)) {
        return;
    }
    std::optional<SlotData> data = ReadSlotFile(*file);
    if (data && data->note != text) {
        // Only the note changes; the stored pairs are written back as read. Passing the same name
        // makes HandleSaveSlotData find the same slot id and replace its list entry.
        data->note = text;
        HandleSaveSlotData(*name, std::move(*data), true);
    }
}

void SaveSlots::RefreshSlotsList() {
    savegames.clear();
    const std::filesystem::path folder = StorageLocation();
    std::vector<std::string> files;
    std::error_code error;
    if (!folder.empty()) {
        // With the error code given, a folder that cannot be opened yields an empty range instead
        // of an exception.
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            const std::string name = entry.path().filename().string();
            if (entry.is_regular_file(error) && entry.path().extension() == ".dat" && IsPlainFileName(name)) {
                files.push_back(name);
            }
        }
    }
    // Folders list in no fixed order; by name, the slots come in the order they were taken.
    std::sort(files.begin(), files.end());
    saveFileNames.clear();
    for (const std::string& name : files) {
        if (const std::optional<SlotData> data = ReadSlotFile(folder / name)) {
            // The id is taken before the name is appended, so it equals the name's position. A
            // file that does not decode uses up no id: of a, b and c with b unreadable, a gets 0
            // and c gets 1.
            savegames.push_back({static_cast<int>(saveFileNames.size()), data->note, name});
            saveFileNames.push_back(name);
        }
    }
}

bool SaveSlots::LoadState(std::span<const std::uint8_t> bytes) {
    const std::optional<SlotData> data = SerializationExtensions::DeserializeFromByteArray<SlotData>(
        bytes, std::nullopt, UseCompression, nullptr);
    if (!data) {
        return false;
    }
    // As in LoadSlotData, the flag is reset only after decoding has succeeded and before the
    // stores change.
    ResetSaveGameChangeFlag();
    HandleLoadedData(*data, true);
    return true;
}

void SaveSlots::OpenStorageLocation() const {
    const EngineServices& services = GetScene().Services();
    if (services.headless || !services.appInfo || !services.appInfo->IsDevelopmentBuild()) {
        return;
    }
    const std::filesystem::path folder = StorageLocation();
    if (folder.empty()) {
        return;
    }
    // The folder is handed over as one argument, never through a shell.
    std::string program = "xdg-open";
    std::string argument = folder.string();
    // The argument array must end with a null pointer and takes non-const strings, hence the local
    // copies. posix_spawnp searches PATH and returns the error number itself instead of setting
    // errno.
    char* arguments[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (const int failed = posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ)) {
        DevLog::LogError("[SaveSlots] Cannot open {0}: {1}", argument,
                         std::generic_category().message(failed));
    }
}

bool SaveSlots::HandleSaveSlotData(const std::string& name, SlotData data, bool overwrite) {
    const std::optional<std::filesystem::path> file = SlotFile(name);
    if (!file) {
        return false;
    }
    // The name gets its id before the file is written, and keeps it even if the write is then
    // refused or fails. The iterator is taken again after push_back, which may have moved the
    // elements.
    auto known = std::find(saveFileNames.begin(), saveFileNames.end(), name);
    if (known == saveFileNames.end()) {
        saveFileNames.push_back(name);
        known = std::prev(saveFileNames.end());
    }
    const int slot = static_cast<int>(known - saveFileNames.begin());
    std::error_code error;
    if (!overwrite && std::filesystem::exists(*file, error)) {
        return false;
    }
    data.filename = name;
    try {
        SerializationExtensions::SerializeToFile(data, *file, UseCompression, nullptr);
    } catch (const std::filesystem::filesystem_error& failure) {
        DevLog::LogError("[SaveSlots] Cannot write {0}: {1}", file->string(), failure.what());
        return false;
    }
    // An overwritten slot is listed once, with its new note.
    const auto listed =
        std::find_if(savegames.begin(), savegames.end(),
                     [slot](const SaveSlotInspector& inspector) { return inspector.slotID == slot; });
    if (listed != savegames.end()) {
        *listed = {slot, data.note, name};
    } else {
        savegames.push_back({slot, data.note, name});
    }
    // NextOpenSlot depends on this order; a new id may fill a gap in the middle of the list.
    std::sort(savegames.begin(), savegames.end(),
              [](const SaveSlotInspector& a, const SaveSlotInspector& b) { return a.slotID < b.slotID; });
    return true;
}

void SaveSlots::HandleLoadedData(const SlotData& data, bool reloadScene) {
    std::vector<ISaveController*> touched;
    for (const auto& [key, value] : data) {
        // A key that no entry lists gives device -1, for which Store returns null, so the pair is
        // skipped.
        ISaveController* store = Store(saveSlotEntries.FindDeviceID(key));
        if (!store) {
            continue;
        }
        store->SetString(key, value);
        DevLog::Log("On {0} Set {1}, to {2}", store->Object().Name(), key, value);
        if (std::find(touched.begin(), touched.end(), store) == touched.end()) {
            touched.push_back(store);
        }
    }
    // Saving waits until all pairs are set, so a store that holds several keys is saved once with
    // all of them.
    for (ISaveController* store : touched) {
        store->Save();
    }
    // The encrypted store only hands its blob to the platform store; commit it, as the game's own save
    // does, so the loaded state is on disk before anything else happens.
    if (PreferencesStore* platformStore = GetScene().Services().preferences;
        platformStore && !touched.empty()) {
        static_cast<void>(platformStore->Save());
    }
    if (reloadScene) {
        // The block has to be set before the reload, so that the game's own saving does not
        // replace the values just loaded.
        if (gameContext) {
            gameContext->blockSaveData = true;
        }
        DevLog::Log("Loading done");
        ReloadScene();
    }
}

std::optional<std::filesystem::path> SaveSlots::SlotFile(std::string_view name) const {
    // The name is checked first, so a refused name does not cause the folder to be created by
    // StorageLocation.
    if (!IsPlainFileName(name)) {
        DevLog::LogError("[SaveSlots] \"{0}\" is not a file name inside the save-slot folder; it is not used",
                         name);
        return std::nullopt;
    }
    const std::filesystem::path folder = StorageLocation();
    if (folder.empty()) {
        return std::nullopt;
    }
    return folder / name;
}

std::optional<std::string> SaveSlots::SlotFileName(int slot) const {
    if (slot < 0 || static_cast<std::size_t>(slot) >= saveFileNames.size()) {
        return std::nullopt;
    }
    // Returned as a copy, so the caller's name stays valid when saveFileNames changes.
    return saveFileNames[static_cast<std::size_t>(slot)];
}

std::optional<SlotData> SaveSlots::ReadSlotFile(const std::filesystem::path& file) const {
    try {
        return SerializationExtensions::DeserializeFromFile<SlotData>(file, UseCompression, nullptr);
    } catch (const std::filesystem::filesystem_error&) {
        // An exception for a file that cannot be read becomes an empty result, which lets
        // RefreshSlotsList pass over the file and carry on.
        return std::nullopt;
    }
}

ISaveController* SaveSlots::Store(int device) const {
    if (device < 0 || static_cast<std::size_t>(device) >= saveControllers.size()) {
        return nullptr;
    }
    return saveControllers[static_cast<std::size_t>(device)].Get();
}

void SaveSlots::ResetSaveGameChangeFlag() const {
    // The cast gives null both for a missing store and for one of another type; in either case
    // nothing is reset.
    if (auto* encrypted = dynamic_cast<CustomSaveHandler*>(Store(static_cast<int>(SaveDevices::SaveGame)))) {
        encrypted->ResetChangeFlag();
    }
}

void SaveSlots::ReloadScene() {
    if (ApplicationControl* application = GetScene().Services().application) {
        application->ReloadScene();
    }
}

std::string SaveSlots::NewSlotName() const {
    return Format(saveSlotFormat, LocalTimeStamp(), HighScore());
}

std::string SaveSlots::LocalTimeStamp() const {
    DateTime now = DateTime::Now();
    if (const TimeSource* timeSource = GetScene().Services().timeSource) {
        using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, DateTime::TicksPerSecond>>;
        // The time source, when present, replaces the system clock. The offset is added before the
        // date is split up, so it can change the day: 22:30 universal time with an offset of two
        // hours becomes 00:30 on the next day.
        const auto local = timeSource->UniversalNow() + timeSource->LocalOffset();
        now = DateTime::FromTicks(DateTime::UnixEpochTicks +
                                      std::chrono::duration_cast<Ticks>(local.time_since_epoch()).count(),
                                  DateTimeKind::Local);
    }
    // Each part is padded to two digits, so names sort by time within a century: month 3 is
    // written 03 and comes before 12. A time of 09:05:02 ends the stamp with 090502.
    return Format("{0:D2}{1:D2}{2:D2}{3:D2}{4:D2}{5:D2}", now.Year() % 100, now.Month(), now.Day(),
                  now.Hour(), now.Minute(), now.Second());
}

int SaveSlots::HighScore() const {
    ISaveController* saveGame = Store(static_cast<int>(SaveDevices::SaveGame));
    // Without a save game store the score counts as 0, so file names and notes can still be made.
    return saveGame ? saveGame->GetInt(highScoreKey, 0) : 0;
}

std::string SaveSlots::ApplicationVersion() const {
    const AppInfo* appInfo = GetScene().Services().appInfo;
    return appInfo ? appInfo->Version() : std::string();
}

} // namespace floorbound
