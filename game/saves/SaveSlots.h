#pragma once

#include "engine/core/Ref.h"
#include "game/behaviours/GameBehaviour.h"
#include "game/persistence/ISaveController.h"
#include "game/persistence/SlotData.h"
#include "game/saves/SaveSlotEntries.h"
#include "game/saves/SaveSlotInspector.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace floorbound {

// A development facility: snapshots of chosen keys of the two save stores in files under the data
// folder's "SaveSlots" folder, a list of those files, and loading a snapshot back into the stores.
// Each file is a compressed, unencrypted "SlotData" record.
//
// Slot file names come from the folder listing or are made here, but any name is checked before it
// becomes a path: only a plain file name inside the folder is read, written or deleted.
class SaveSlots : public GameBehaviour {
public:
    // {0} the local time as yyMMddHHmmss, {1} the game's high score.
    static constexpr std::string_view saveSlotFormat = "{0}_{1}.dat";
    // The files listed: every "*.dat" in the folder.
    static constexpr std::string_view SearchFormat = "*.dat";
    static constexpr bool UseCompression = true;

    // Authored.
    // The stores by SaveDevices index: the preferences store, then the save game store.
    std::vector<Ref<ISaveController>> saveControllers;
    SaveSlotEntries saveSlotEntries;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("saveControllers", saveControllers);
        visit("saveSlotEntries", saveSlotEntries);
    }

    // Run-time state.
    // The file name of each slot id.
    std::vector<std::string> saveFileNames;
    // The listed snapshots, sorted by slot id.
    std::vector<SaveSlotInspector> savegames;

    SaveSlots() { savegames.reserve(10); }

    void OnInitialize() override;
    // Fills saveControllers with the game controller's preferences and save game stores.
    void UpdateSaveControllerList();

    // The data folder's "SaveSlots" folder, created when missing; empty (with the error logged) when
    // there is no data folder or it cannot be created.
    std::filesystem::path StorageLocation() const;
    int SlotCount() const { return static_cast<int>(savegames.size()); }
    // The first slot id missing from the sorted list, or the list's length.
    int NextOpenSlot() const;

    void SaveSlot();
    void SaveSlot(int slot);
    // Snapshots the listed keys into the slot's file (a new file for a slot without one). False when
    // the file exists and `overwrite` is false, or when it could not be written.
    bool SaveSlotData(int slot, bool overwrite);
    void LoadSlot(int slot);
    // Copies the slot's snapshot into the stores and saves them; with `reloadScene`, blocks the game's
    // saving and starts the game again from the stores. False when the file is missing or does not
    // decode.
    bool LoadSlotData(int slot, bool reloadScene);
    // Deletes the slot's file if it exists; the caller refreshes the list.
    void DeleteSlot(int slot);
    // Rewrites the slot's file with the new note, only when the note differs.
    void ReplaceNoteInfo(int slot, const std::string& text);
    // Lists every snapshot file that decodes, in file name order (which is the order they were taken);
    // slot ids count from 0.
    void RefreshSlotsList();
    // Loads the bytes of a snapshot file as LoadSlotData(…, true) does; false when they do not decode.
    bool LoadState(std::span<const std::uint8_t> bytes);
    // Opens the storage folder in the desktop file browser; development builds with a window only.
    void OpenStorageLocation() const;

    // Writes `data` under `name` and lists it under the name's slot id (the name is added to
    // saveFileNames when absent).
    bool HandleSaveSlotData(const std::string& name, SlotData data, bool overwrite);
    // Sets each pair of the snapshot in the store of its first entry (pairs no entry lists are skipped),
    // then saves every store it touched, once each.
    void HandleLoadedData(const SlotData& data, bool reloadScene);

private:
    // The file of a plain file name inside StorageLocation(); none, with the error logged, for a name
    // that is empty, has a folder part or is "." or "..".
    std::optional<std::filesystem::path> SlotFile(std::string_view name) const;
    std::optional<std::string> SlotFileName(int slot) const;
    std::optional<SlotData> ReadSlotFile(const std::filesystem::path& file) const;
    // The store of a SaveDevices index; null when there is none.
    ISaveController* Store(int device) const;
    // So that the state being left does not overwrite the snapshot being loaded.
    void ResetSaveGameChangeFlag() const;
    void ReloadScene();
    std::string NewSlotName() const;
    std::string LocalTimeStamp() const;
    int HighScore() const;
    std::string ApplicationVersion() const;
};

} // namespace floorbound
