/*
 * Opens the save game of one data folder with the game's own component and checks each change
 * before committing it. Open runs first and has to succeed: it finds the folder, loads the
 * content, locates the store component's description, opens the preferences and builds a
 * one-object scene whose component the other methods reach through handler. Text goes from the
 * preferences through Decode to a map, and back through the component or CommitBlob. Both commit
 * methods put the new text into the preferences object, read it back from there, and call Commit
 * only when it decodes.
 */
#include "InspectedStore.h"

#include "engine/app/EngineSystems.h"
#include "engine/content/ContentErrors.h"
#include "engine/content/JsonFieldReader.h"
#include "game/RegisterGame.h"
#include "game/persistence/DeviceStorage.h"
#include "game/persistence/SerializationExtensions.h"

#include <system_error>
#include <utility>
#include <vector>

namespace floorbound {

namespace {

constexpr std::string_view storeTypeName = "CustomSaveHandler";
constexpr std::string_view sceneFileName = "scene.json";

struct FoundDescription {
    // Points into the scene's JSON or a template's description, so it is good only while that
    // document lives.
    const nlohmann::json* component;
    // Where it is written, for messages: the content file and the field path inside it.
    std::string file;
    std::string path;
};

// Joins "objects[2]" and "components[0]" to "objects[2].components[0]". An empty path gives just
// "components[0]", as at the root of a template, where the path starts again.
std::string FieldPath(const std::string& path, const std::string& field) {
    return path.empty() ? field : path + "." + field;
}

// Every description of the store component in an object, its children and the templates they name.
void CollectStoreDescriptions(const nlohmann::json& object, const ContentLibrary& content,
                              const std::string& file, const std::string& path, int depth,
                              std::vector<FoundDescription>& found) {
    // Templates may name templates; a cycle is the content checker's business, not a reason to hang.
    if (depth > 32 || !object.is_object()) {
        // Steps into children count toward the depth as well as steps into templates, so levels 0
        // to 32 are searched and anything deeper adds nothing.
        return;
    }
    if (const auto components = object.find("components");
        components != object.end() && components->is_array()) {
        for (std::size_t index = 0; index < components->size(); ++index) {
            const nlohmann::json& component = (*components)[index];
            // The object test has to come first, since value() throws on JSON that is not an
            // object.
            if (component.is_object() && component.value("type", "") == storeTypeName) {
                found.push_back(
                    {&component, file, FieldPath(path, "components[" + std::to_string(index) + "]")});
            }
        }
    }
    if (const auto templateName = object.find("template");
        templateName != object.end() && templateName->is_string()) {
        // An unknown template name adds nothing. A template named from two places is collected
        // twice with the same file and path, so the result counts uses, not distinct descriptions.
        if (const Template* named = content.FindTemplate(templateName->get<std::string>())) {
            CollectStoreDescriptions(named->description, content, named->file, "", depth + 1, found);
        }
    }
    if (const auto children = object.find("children"); children != object.end() && children->is_array()) {
        for (std::size_t index = 0; index < children->size(); ++index) {
            CollectStoreDescriptions((*children)[index], content, file,
                                     FieldPath(path, "children[" + std::to_string(index) + "]"), depth + 1,
                                     found);
        }
    }
}

} // namespace

std::filesystem::path DefaultContentFolder() {
    return std::filesystem::path(FLOORBOUND_SOURCE_DIR) / "content";
}

// An empty content folder is replaced here, while an empty data folder is kept as it is and
// resolved in Open.
InspectedStore::InspectedStore(std::filesystem::path dataFolder, std::filesystem::path contentFolderValue)
    : requestedDataFolder(std::move(dataFolder)),
      contentFolder(contentFolderValue.empty() ? DefaultContentFolder() : std::move(contentFolderValue)) {}

InspectedStore::~InspectedStore() = default;

// Until this returns true, handler may still be null, and Store(), StoredBlob() and Decode()
// dereference it. True does not mean that the save game decodes: that is what Readable() tells, so
// an undecodable one can still be exported or replaced.
bool InspectedStore::Open(bool forWriting, std::string& error) {
    paths = requestedDataFolder.empty() ? std::make_unique<AppPaths>()
                                        : std::make_unique<AppPaths>(requestedDataFolder);
    if (paths->DataFolder().empty()) {
        error = "no data folder: set XDG_DATA_HOME or HOME, or pass --data-dir";
        return false;
    }
    std::error_code missing;
    // With an error_code the test does not throw; a path that cannot be examined counts as missing
    // too.
    if (!std::filesystem::is_regular_file(paths->PreferencesFile(), missing)) {
        // Opening would create an empty store, which hides a mistyped folder.
        error = "no preferences store at " + paths->PreferencesFile().string() +
                " (start the game once with this data folder, or check --data-dir)";
        return false;
    }

    RegisterEngineTypes(types);
    RegisterGameTypes(types);
    content = std::make_unique<ContentLibrary>(types);
    ContentErrors errors;
    if (!content->Load(contentFolder, errors)) {
        error = "the content is broken:\n" + errors.Text();
        return false;
    }
    nlohmann::json description;
    if (!FindStoreDescription(description, error)) {
        return false;
    }

    // The lock is taken before the preferences are opened at all, so what is read is what gets
    // changed. It is held as long as this object lives, and being declared before the preferences
    // and the scene, it is released after both are gone.
    if (forWriting) {
        DataFolderLock::AcquireResult locked =
            DataFolderLock::Acquire(paths->DataFolder(), "floorbound-save");
        if (!locked.lock) {
            error = locked.error + " (close the game first)";
            return false;
        }
        folderLock = std::move(locked.lock);
    }
    // Read first in any case: the game's own opening would move a damaged store aside, which is not the
    // inspector's to do.
    PreferencesStore::OpenResult opened =
        PreferencesStore::Open(paths->PreferencesFile(), PreferencesStore::OpenMode::readOnly);
    // The writable store replaces the read-only one only after that one opened. If this second
    // opening fails, the check below reports it.
    if (opened.store && forWriting) {
        opened = PreferencesStore::Open(paths->PreferencesFile());
    }
    if (!opened.store) {
        error = "cannot open the preferences store: " + opened.error + "; it was left as it is";
        return false;
    }
    preferences = std::move(opened.store);

    EngineServices services;
    services.preferences = preferences.get();
    services.paths = paths.get();
    services.content = content.get();
    scene = std::make_unique<Scene>("floorbound-save", services);
    // The scene owns the component; handler merely borrows it.
    handler = &scene->CreateObject("SaveGame").AddComponent<CustomSaveHandler>();
    ContentContext context{errors, descriptionFile, content.get(), nullptr};
    JsonFieldReader reader(description, context, descriptionPath);
    handler->Fields(reader);
    // The flag is read into a local and dropped, so the store is used even where the scene
    // disables it.
    bool enabled = true;
    reader("enabled", enabled);
    reader.Finish({"type"});
    if (errors.Count() > 0) {
        error = "the save store's description is broken:\n" + errors.Text();
        return false;
    }
    // Only an explicit, checked commit writes.
    handler->saveOnQuit = false;

    if (handler->AppKey().empty()) {
        error = "the save store's settings have no AppKey";
        return false;
    }
    if (!DeviceStorage::LoadData(handler->AppKey(), handler->SaveKey())) {
        // The store would go on without a key and write the save game unencrypted.
        error = "the save store's AppKey does not unscramble with its SaveKey";
        return false;
    }
    const std::string blob = StoredBlob();
    // No blob counts as readable, because a data folder without a save game is a valid start for
    // set. The map is loaded only when this holds.
    readable = blob.empty() || Decode(blob).has_value();
    if (readable) {
        handler->Initialize(unattachedController);
    }
    return true;
}

// A missing entry and an empty one both come back as "".
std::string InspectedStore::StoredBlob() const {
    return preferences->GetString(handler->SaveStats, "");
}

// The nullopt is the fallback value, so text that fails to decode gives none instead of an empty
// map.
std::optional<CustomSaveHandler::Map> InspectedStore::Decode(std::string_view blob) const {
    return SerializationExtensions::DeserializeFromBase64<CustomSaveHandler::Map>(blob, std::nullopt,
                                                                                  handler->compressed, Key());
}

// Save() puts the map's new text into the preferences object, and the check decodes that text, not
// the map in memory. On a mismatch Commit is not reached.
bool InspectedStore::CommitStore(std::string& error) {
    handler->Save();
    const std::optional<CustomSaveHandler::Map> written = Decode(StoredBlob());
    if (!handler->data || !written || *written != *handler->data) {
        error = "the new save game does not read back; nothing was written";
        return false;
    }
    return Commit(error);
}

// Comparing the text first catches a preferences store that did not keep the blob exactly. The
// component's map is not reloaded, so Store() still shows the earlier one afterwards.
bool InspectedStore::CommitBlob(std::string_view blob, std::string& error) {
    preferences->SetString(handler->SaveStats, blob);
    if (StoredBlob() != blob || !Decode(StoredBlob())) {
        error = "the new save game does not read back; nothing was written";
        return false;
    }
    return Commit(error);
}

// Works on local values and leaves the store alone. Maps are compared, not texts, so a blob that
// is merely encoded differently still passes.
bool InspectedStore::RoundTrips(std::string_view blob) const {
    const std::optional<CustomSaveHandler::Map> map = Decode(blob);
    if (!map) {
        return false;
    }
    const std::string written = SerializationExtensions::SerializeToBase64(*map, handler->compressed, Key());
    const std::optional<CustomSaveHandler::Map> again = Decode(written);
    return again && *again == *map;
}

// Needs the content library loaded, because objects may get the component through a template. With
// the default folder, messages name the file "content/scene.json".
bool InspectedStore::FindStoreDescription(nlohmann::json& description, std::string& error) {
    const std::string display = contentFolder.filename().string() + "/" + std::string(sceneFileName);
    nlohmann::json sceneDescription;
    ContentErrors errors;
    if (!ReadJsonFile(contentFolder / sceneFileName, display, sceneDescription, errors)) {
        error = "the content is broken:\n" + errors.Text();
        return false;
    }
    std::vector<FoundDescription> found;
    if (const auto objects = sceneDescription.find("objects");
        objects != sceneDescription.end() && objects->is_array()) {
        for (std::size_t index = 0; index < objects->size(); ++index) {
            CollectStoreDescriptions((*objects)[index], *content, display,
                                     "objects[" + std::to_string(index) + "]", 0, found);
        }
    }
    // None and several are both refused, as there would be no telling which settings apply; the
    // message lists each place found.
    if (found.size() != 1) {
        error = display + ": expected one " + std::string(storeTypeName) + " component, found " +
                std::to_string(found.size());
        for (const FoundDescription& each : found) {
            error += "\n  " + each.file + ": " + each.path;
        }
        return false;
    }
    // Copied, because the scene's JSON is destroyed on return.
    description = *found.front().component;
    descriptionFile = found.front().file;
    descriptionPath = found.front().path;
    return true;
}

bool InspectedStore::Commit(std::string& error) {
    if (ServiceResult saved = preferences->Save(); !saved) {
        error = saved.Error();
        return false;
    }
    return true;
}

// Null means no encryption, for reading and writing alike. Otherwise it points into
// DeviceStorage's shared key, so Open calls LoadData before the first Decode.
const CipherKey* InspectedStore::Key() const {
    return handler->encrypted && DeviceStorage::encryption ? &*DeviceStorage::encryption : nullptr;
}

} // namespace floorbound
