#pragma once

#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentTypes.h"
#include "engine/scene/Scene.h"
#include "engine/services/AppPaths.h"
#include "engine/services/DataFolderLock.h"
#include "engine/services/PreferencesStore.h"
#include "game/core/GameController.h"
#include "game/persistence/CustomSaveHandler.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace floorbound {

// The save game store of one data folder, opened the way the game opens it: the store component as the
// main scene authors it (blob key, compression, encryption, the settings with AppKey and SaveKey), over
// the data folder's preferences store. Nothing is committed to disk unless Commit… is called, and they
// commit only a blob that reads back.
class InspectedStore {
public:
    InspectedStore(std::filesystem::path dataFolder, std::filesystem::path contentFolder);
    ~InspectedStore();
    InspectedStore(const InspectedStore&) = delete;
    InspectedStore& operator=(const InspectedStore&) = delete;

    // Loads the content and the key and opens the preferences store; false with `error` set when any of
    // them fails. A stored blob that does not decode leaves Readable() false and the map unloaded.
    // Opened for reading, nothing in the folder is created, moved or changed; a damaged preferences store
    // is an error. Opened for writing, the data folder is locked first, and refused while the game (or
    // another inspector) holds it.
    bool Open(bool forWriting, std::string& error);

    // Whether the stored blob decodes with the product's key (or there is none); only then does Store()
    // hold the stored map.
    bool Readable() const { return readable; }
    CustomSaveHandler& Store() { return *handler; }
    // The blob text as stored; empty when there is none.
    std::string StoredBlob() const;
    // The map in `blob`, read with the store's settings and the product's key; none when it does not
    // decode.
    std::optional<CustomSaveHandler::Map> Decode(std::string_view blob) const;

    // Writes the store's map and commits it, only when the written blob reads back as that map.
    bool CommitStore(std::string& error);
    // Stores `blob` as it is and commits it, only when it reads back.
    bool CommitBlob(std::string_view blob, std::string& error);
    // Whether the map in `blob` writes again and reads back as the same map: what the game would keep of
    // it at its next save.
    bool RoundTrips(std::string_view blob) const;

private:
    // The store's authored description in the main scene; false with `error` set when there is not
    // exactly one.
    bool FindStoreDescription(nlohmann::json& description, std::string& error);
    bool Commit(std::string& error);
    const CipherKey* Key() const;

    std::filesystem::path requestedDataFolder;
    std::filesystem::path contentFolder;
    ContentTypes types;
    std::unique_ptr<ContentLibrary> content;
    std::unique_ptr<AppPaths> paths;
    std::unique_ptr<DataFolderLock> folderLock;
    std::unique_ptr<PreferencesStore> preferences;
    // The store's Initialize takes a game controller it does not use; this one is never part of a scene.
    GameController unattachedController;
    // Declared after the preferences store, so the scene (and the store component) goes first.
    std::unique_ptr<Scene> scene;
    CustomSaveHandler* handler = nullptr;
    bool readable = false;
    // Where the store's description is written: the content file and the field path inside it.
    std::string descriptionFile;
    std::string descriptionPath;
};

// The content folder the game uses when it is not given one.
std::filesystem::path DefaultContentFolder();

} // namespace floorbound
