/*
 * Turns a folder of JSON files into named templates and settings, and builds scene objects from
 * them. Load fills both tables and then builds each template once in a throwaway scene to find its
 * mistakes; Instantiate and LoadScene later use the same building code on real scenes. Building
 * goes through BuildObject and BuildFromTemplate, which call each other for nested template uses.
 * References between objects are queued while a tree is built and resolved once it stands.
 * Mistakes are collected in a ContentErrors list rather than thrown, so callers judge a build by
 * that list as well as by the returned pointer.
 */
#include "engine/content/ContentLibrary.h"

#include "engine/core/EngineLog.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace floorbound {

namespace {

// Rooms and menus nest a handful of levels; a deeper nesting is a mistake (or a template that
// includes itself), and building it would only cost stack.
constexpr int maximumObjectDepth = 64;

// Every .json file below `folder`, sorted so that loading and error order never depend on the disk.
std::vector<std::filesystem::path> JsonFilesBelow(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // A folder that does not exist gives an empty list, so content without "templates" or
    // "settings" still loads.
    if (!std::filesystem::is_directory(folder, error)) {
        return files;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// "enemies/grunt" for <folder>/enemies/grunt.json.
std::string ContentName(const std::filesystem::path& file, const std::filesystem::path& folder) {
    std::filesystem::path relative = std::filesystem::relative(file, folder);
    // Drops only the last extension, and generic_string keeps forward slashes on every platform,
    // so content can use the same names everywhere.
    relative.replace_extension();
    return relative.generic_string();
}

// Resolves paths from the root of one template copy, so two copies in a scene each refer to their
// own children. An empty path or "." means the root itself.
class TemplateResolver : public ReferenceResolver {
public:
    explicit TemplateResolver(SceneObject& root) : root(root) {}
    SceneObject* Find(std::string_view path) const override {
        if (path.empty() || path == ".") {
            return &root;
        }
        Transform* found = root.GetTransform().Find(path);
        return found ? &found->Object() : nullptr;
    }

private:
    SceneObject& root;
};

// Resolves paths through the whole scene, so an object in a scene file can refer to one under
// another root.
class SceneResolver : public ReferenceResolver {
public:
    explicit SceneResolver(const Scene& scene) : scene(scene) {}
    SceneObject* Find(std::string_view path) const override { return scene.Find(path); }

private:
    const Scene& scene;
};

void RunDeferred(std::vector<std::function<void(const ReferenceResolver&)>>& deferred,
                 const ReferenceResolver& resolver) {
    for (auto& resolve : deferred) {
        resolve(resolver);
    }
    deferred.clear();
}

// Name, tag, layer, activity and pose: the part of an object description that a template use may override.
void ApplyObjectProperties(SceneObject& object, JsonFieldReader& reader) {
    // Each value starts as what the object already has, so a field missing from the description
    // keeps it. A template with scale 2, used with only a "position", stays at scale 2.
    std::string tag = object.Tag();
    int layer = object.Layer();
    bool active = object.ActiveSelf();
    glm::vec3 position = object.GetTransform().LocalPosition();
    glm::vec3 rotation = EulerDegreesFromRotation(object.GetTransform().LocalRotation());
    glm::vec3 scale = object.GetTransform().LocalScale();
    // Compares counts instead of asking Empty, because the list is shared and may already hold
    // errors from other objects.
    const std::size_t errorsBefore = reader.Context().errors.Count();
    reader("tag", tag);
    reader("layer", layer);
    reader("active", active);
    reader("position", position);
    reader("rotation", rotation);
    reader("scale", scale);
    if (layer < 0 || layer >= SceneObject::layerCount) {
        reader.Context().errors.Add(reader.Context().file, reader.Path().Field("layer").Text(),
                                    "a layer is a number from 0 to 31");
    }
    if (reader.Context().errors.Count() != errorsBefore) {
        return;
    }
    object.SetTag(tag);
    object.SetLayer(layer);
    object.SetActive(active);
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalRotation(RotationFromEulerDegrees(rotation));
    object.GetTransform().SetLocalScale(scale);
}

} // namespace

bool ContentLibrary::Load(const std::filesystem::path& contentFolder, ContentErrors& errors) {
    // Loading again drops the earlier content, even when the new folder is not found. Pointers
    // handed out by FindTemplate and FindSettingsEntry must not be used after this.
    folder = contentFolder;
    templates.clear();
    settings.clear();
    const std::size_t errorsBefore = errors.Count();
    const std::string prefix = folder.filename().string() + "/";
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        errors.Add(folder.string(), "", "content folder not found");
        return false;
    }

    // Template files are read (not yet checked) before any settings, so that settings may name
    // templates; they are checked last, once the settings they name are read.
    for (const auto& file : JsonFilesBelow(folder / "templates")) {
        const std::string display = prefix + std::filesystem::relative(file, folder).generic_string();
        Template loaded;
        loaded.name = ContentName(file, folder / "templates");
        loaded.file = display;
        if (ReadJsonFile(file, display, loaded.description, errors)) {
            templates.emplace(loaded.name, std::move(loaded));
        }
    }

    // Settings are all created before any is read, so settings may name each other.
    for (const auto& file : JsonFilesBelow(folder / "settings")) {
        const std::string display = prefix + std::filesystem::relative(file, folder).generic_string();
        SettingsRecord record;
        record.file = display;
        if (!ReadJsonFile(file, display, record.description, errors)) {
            continue;
        }
        if (!record.description.is_object()) {
            errors.Add(display, "", "expected an object with a \"type\"");
            continue;
        }
        const auto typeName = record.description.find("type");
        if (typeName == record.description.end() || !typeName->is_string()) {
            errors.Add(display, "type", "missing: name the settings type");
            continue;
        }
        record.type = types.FindSettings(typeName->get<std::string>());
        if (!record.type) {
            errors.Add(display, "type", "unknown settings type \"" + typeName->get<std::string>() + "\"");
            continue;
        }
        // The record is created with default values here and filled in the loop below. By then
        // each usable settings file has its entry, so the order of the files does not matter.
        record.record = record.type->create();
        settings.emplace(ContentName(file, folder / "settings"), std::move(record));
    }
    std::vector<std::function<void()>> templateChecks;
    for (auto& [name, record] : settings) {
        // Settings belong to no object tree, so there is no deferred list (null). Checks on the
        // templates they name are queued instead, and run once the templates have been built.
        ContentContext context{errors, record.file, this, nullptr, &templateChecks};
        JsonFieldReader reader(record.description, context, FieldPath());
        record.type->readFields(record.record.get(), reader);
        reader.Finish({"type"});
    }

    {
        // A scratch scene: the copies are built and resolved but never woken, so no game code runs.
        Scene scratch("template check");
        for (const auto& [name, objectTemplate] : templates) {
            CheckTemplate(scratch, objectTemplate, errors, templateChecks);
        }
        // What named templates hold is checked only now that each of them is known to build.
        for (const auto& check : templateChecks) {
            check();
        }
        // The roots belong to the scratch scene, which ends with this block; keeping them would
        // leave dangling pointers for InspectTemplate to find.
        checkedRoots.clear();
    }
    return errors.Count() == errorsBefore;
}

const Template* ContentLibrary::FindTemplate(std::string_view name) const {
    const auto found = templates.find(name);
    return found == templates.end() ? nullptr : &found->second;
}

SettingsEntry ContentLibrary::FindSettingsEntry(std::string_view name) const {
    const auto found = settings.find(name);
    if (found == settings.end()) {
        return {};
    }
    return {found->second.record.get(), found->second.type->type, found->second.type->name};
}

void ContentLibrary::CheckTemplate(Scene& scratch, const Template& objectTemplate, ContentErrors& errors,
                                   std::vector<std::function<void()>>& templateChecks) {
    // The root is remembered by the address of its template, so that a check which calls
    // InspectTemplate can reuse this copy instead of building another.
    const std::size_t errorsBefore = errors.Count();
    SceneObject* root = BuildFromTemplate(scratch, objectTemplate, nullptr, errors, 0, &templateChecks);
    if (root && errors.Count() == errorsBefore) {
        checkedRoots.emplace(&objectTemplate, root);
    }
}

bool ContentLibrary::InspectTemplate(const Template& objectTemplate,
                                     const std::function<void(SceneObject& root)>& inspect) const {
    // Finds a copy only while Load is running its checks. At other times the map is empty and the
    // template is built afresh below.
    if (const auto checked = checkedRoots.find(&objectTemplate); checked != checkedRoots.end()) {
        inspect(*checked->second);
        return true;
    }
    Scene scratch("template inspection");
    // A local list: a template that does not build gives false here, and its messages are not
    // passed on to the caller.
    ContentErrors errors;
    SceneObject* root = BuildFromTemplate(scratch, objectTemplate, nullptr, errors, 0, nullptr);
    if (!root || !errors.Empty()) {
        return false;
    }
    // This root dies with the scratch scene on return, so `inspect` must not keep a pointer to it
    // or to its components.
    inspect(*root);
    return true;
}

SceneObject* ContentLibrary::BuildFromTemplate(Scene& scene, const Template& objectTemplate,
                                               SceneObject* parent, ContentErrors& errors, int depth,
                                               std::vector<std::function<void()>>* templateChecks) const {
    // Each template use gets its own list, so its references are resolved against its own root and
    // not against the object or scene that uses it. The context also carries this template's file
    // name, so errors inside a nested template name the file they are in.
    std::vector<std::function<void(const ReferenceResolver&)>> deferred;
    ContentContext context{errors, objectTemplate.file, this, &deferred, templateChecks};
    SceneObject* root = BuildObject(scene, objectTemplate.description, parent, context, FieldPath(), depth);
    if (root) {
        // Without a "name" the root is called after the last part of the template's name:
        // "enemies/grunt" gives "grunt". For a template built on another template, the outer one's
        // name wins, as this runs after the inner build.
        if (!objectTemplate.description.contains("name")) {
            const std::size_t slash = objectTemplate.name.rfind('/');
            root->SetName(slash == std::string::npos ? objectTemplate.name
                                                     : objectTemplate.name.substr(slash + 1));
        }
        // Waits until the whole tree is built, so a component may refer to an object that comes
        // later in the file.
        RunDeferred(deferred, TemplateResolver(*root));
    }
    return root;
}

SceneObject* ContentLibrary::BuildObject(Scene& scene, const nlohmann::json& description, SceneObject* parent,
                                         ContentContext& context, const FieldPath& path, int depth) const {
    // A null result means that no object was created, as every such return comes before creation.
    // Mistakes found later are only added to the errors and the object is still returned, so a
    // non-null result alone does not mean success.
    if (depth > maximumObjectDepth) {
        context.errors.Add(context.file, path.TextOrRoot(),
                           "objects nest more than " + std::to_string(maximumObjectDepth) +
                               " deep, children and template uses counted (does a template include itself?)");
        return nullptr;
    }
    if (!description.is_object()) {
        detail::WrongType(context, path.TextOrRoot(), "an object", description);
        return nullptr;
    }

    SceneObject* object = nullptr;
    if (const auto use = description.find("template"); use != description.end()) {
        const Template* used = use->is_string() ? FindTemplate(use->get<std::string>()) : nullptr;
        if (!used) {
            context.errors.Add(context.file, path.Field("template").Text(),
                               use->is_string() ? "no template named \"" + use->get<std::string>() + "\""
                                                : "expected a template name");
            return nullptr;
        }
        // A template use costs a level of its own. A template that includes itself therefore
        // climbs from depth 0 to 65, is refused there, and null travels back through all the
        // calls.
        object = BuildFromTemplate(scene, *used, parent, context.errors, depth + 1, context.templateChecks);
        if (!object) {
            return nullptr;
        }
    } else {
        object = &scene.CreateObjectUnderConstruction("Object", parent);
    }

    JsonFieldReader reader(description, context, path);
    // Starts from the current name, so a template use without a "name" keeps the one its template
    // gave it.
    std::string name = object->Name();
    reader("name", name);
    object->SetName(name);
    ApplyObjectProperties(*object, reader);

    // A use overrides only the name and the properties above; components and children come from
    // the template alone.
    if (description.contains("template")) {
        reader.Finish({"template"});
        return object;
    }

    if (const auto components = description.find("components"); components != description.end()) {
        const FieldPath componentsPath = path.Field("components");
        if (!components->is_array()) {
            detail::WrongType(context, componentsPath, "an array", *components);
        } else {
            // A bad entry is reported and skipped, and the loop goes on, so one load can show the
            // mistakes of several components.
            for (std::size_t index = 0; index < components->size(); ++index) {
                const nlohmann::json& entry = (*components)[index];
                const FieldPath entryPath = componentsPath.Item(index);
                const auto typeName = entry.is_object() ? entry.find("type") : entry.end();
                if (!entry.is_object() || typeName == entry.end() || !typeName->is_string()) {
                    context.errors.Add(context.file, entryPath.Text(),
                                       "expected an object with a component \"type\"");
                    continue;
                }
                const ContentTypes::ComponentType* type = types.FindComponent(typeName->get<std::string>());
                if (!type) {
                    context.errors.Add(context.file, entryPath.Field("type").Text(),
                                       "unknown component type \"" + typeName->get<std::string>() + "\"");
                    continue;
                }
                // The component joins its object before its fields are read. Its object is still
                // under construction, so the values are in place before FinishConstruction is
                // called.
                Component& component = object->AddComponent(type->create(), type->name);
                JsonFieldReader fields(entry, context, entryPath.Typed(type->name));
                bool enabled = true;
                fields("enabled", enabled);
                component.SetEnabled(enabled);
                type->readFields(component, fields);
                fields.Finish({"type"});
            }
        }
    }
    if (const auto children = description.find("children"); children != description.end()) {
        const FieldPath childrenPath = path.Field("children");
        if (!children->is_array()) {
            detail::WrongType(context, childrenPath, "an array", *children);
        } else {
            for (std::size_t index = 0; index < children->size(); ++index) {
                // The result is not needed: a child that was built already hangs below `object`,
                // and one that was refused has left its error in the context.
                BuildObject(scene, (*children)[index], object, context, childrenPath.Item(index), depth + 1);
                if (depth + 1 > maximumObjectDepth) {
                    break; // refused once, not once for each child
                }
            }
        }
    }
    reader.Finish({"components", "children"});
    return object;
}

SceneObject* ContentLibrary::Instantiate(Scene& scene, const Template& objectTemplate,
                                         const glm::vec3& position, const glm::quat& rotation,
                                         SceneObject* parent) const {
    // A fresh list, so Empty below speaks for this build alone. It also covers a null root, since
    // a refused build reports why; that is why `root` is used unchecked after the test.
    ContentErrors errors;
    SceneObject* root = BuildFromTemplate(scene, objectTemplate, parent, errors, 0, nullptr);
    if (!errors.Empty()) {
        EngineLog::Write(LogLevel::error,
                         "template \"" + objectTemplate.name + "\" did not build:\n" + errors.Text());
        if (root) {
            scene.Destroy(*root);
        }
        return nullptr;
    }
    // The caller's pose replaces the one in the template, while the template's scale stays. It is
    // set before construction finishes, so code that runs from then on sees the object in its
    // final place.
    root->GetTransform().SetPosition(position);
    root->GetTransform().SetRotation(rotation);
    scene.FinishConstruction(*root);
    return root;
}

bool ContentLibrary::LoadScene(Scene& scene, const std::filesystem::path& sceneFile,
                               ContentErrors& errors) const {
    // A relative path starts at the folder of the last Load, so Load must come first. With the
    // folder "data/content", "scenes/a.json" is shown in errors as "content/scenes/a.json".
    const std::filesystem::path file = sceneFile.is_absolute() ? sceneFile : folder / sceneFile;
    const std::string display = sceneFile.is_absolute()
                                    ? sceneFile.string()
                                    : folder.filename().string() + "/" + sceneFile.generic_string();
    nlohmann::json description;
    if (!ReadJsonFile(file, display, description, errors)) {
        return false;
    }
    if (!description.is_object()) {
        errors.Add(display, "", "expected an object with \"name\" and \"objects\"");
        return false;
    }
    const std::size_t errorsBefore = errors.Count();
    std::vector<std::function<void(const ReferenceResolver&)>> deferred;
    std::vector<std::function<void()>> templateChecks;
    ContentContext context{errors, display, this, &deferred, &templateChecks};
    JsonFieldReader reader(description, context, FieldPath());
    // Read now but given to the scene only after success, so a failed load leaves the scene's name
    // as it was.
    std::string name = scene.Name();
    reader("name", name);
    reader.Finish({"objects"});
    std::vector<SceneObject*> roots;
    const auto objects = description.find("objects");
    if (objects == description.end() || !objects->is_array()) {
        errors.Add(display, "objects", "expected an array of objects");
    } else {
        const FieldPath sceneRoot;
        const FieldPath objectsPath = sceneRoot.Field("objects");
        for (std::size_t index = 0; index < objects->size(); ++index) {
            if (SceneObject* root =
                    BuildObject(scene, (*objects)[index], nullptr, context, objectsPath.Item(index), 0)) {
                roots.push_back(root);
            }
        }
        // Runs after the last root is built, so objects can refer to each other in either
        // direction. References inside template copies were already resolved when those copies
        // were built.
        RunDeferred(deferred, SceneResolver(scene));
        for (const auto& check : templateChecks) {
            check();
        }
    }
    if (errors.Count() != errorsBefore) {
        // Takes back what this call built. Nothing has been through FinishConstruction yet, and
        // roots that the scene held before are not in the list.
        for (SceneObject* root : roots) {
            scene.Destroy(*root);
        }
        return false;
    }
    scene.SetName(name);
    // A separate pass in file order: when the first object finishes construction, all the others
    // are already built with their references resolved.
    for (SceneObject* root : roots) {
        scene.FinishConstruction(*root);
    }
    return true;
}

} // namespace floorbound
