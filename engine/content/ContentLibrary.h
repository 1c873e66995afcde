#pragma once

#include "engine/content/ContentErrors.h"
#include "engine/content/ContentLookup.h"
#include "engine/content/ContentTypes.h"
#include "engine/content/JsonFile.h"
#include "engine/content/Template.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace floorbound {

class Scene;
class SceneObject;

// The game's authored content: every settings record (settings/**.json) and object template
// (templates/**.json) of one content folder, loaded and checked up front so that a broken file stops
// the game before it starts instead of in the middle of a run.
//
// Settings file: {"type": "<registered settings type>", <fields>...}
// Object (template root, scene object or child):
//   {"name": "...", "tag": "...", "layer": 0..31, "active": true, "position": [x, y, z],
//    "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//    "components": [{"type": "<registered component>", "enabled": true, <fields>...}],
//    "children": [<object>...]}
//   A child may instead be {"template": "<name>", ...overrides of name, tag, layer, active, pose}.
//   Object references in fields are "/"-separated paths from the template root ("" is the root).
// Scene file: {"name": "...", "objects": [<object>...]}; references start with a root object's name.
class ContentLibrary : public ContentLookup {
public:
    explicit ContentLibrary(const ContentTypes& types) : types(types) {}

    // Loads and checks every file under `folder`; false (with every error in `errors`) when any is broken.
    bool Load(const std::filesystem::path& folder, ContentErrors& errors);
    const std::filesystem::path& Folder() const override { return folder; }

    const Template* FindTemplate(std::string_view name) const override;
    SettingsEntry FindSettingsEntry(std::string_view name) const override;
    bool InspectTemplate(const Template& objectTemplate,
                         const std::function<void(SceneObject& root)>& inspect) const override;
    template <class T> T* FindSettings(std::string_view name) const {
        const SettingsEntry entry = FindSettingsEntry(name);
        return entry.type == std::type_index(typeid(T)) ? static_cast<T*>(entry.record) : nullptr;
    }

    // Builds a live copy of the template in the scene (world pose, under `parent` when given) and wakes
    // it. Null, with the errors logged, if the template does not build (checked templates always do).
    SceneObject* Instantiate(Scene& scene, const Template& objectTemplate,
                             const glm::vec3& position = glm::vec3(0),
                             const glm::quat& rotation = glm::quat(1, 0, 0, 0),
                             SceneObject* parent = nullptr) const;

    // Builds every object of a scene file (a path relative to the content folder, or absolute) into the
    // scene. On any error nothing of the file is left in the scene and false is returned.
    bool LoadScene(Scene& scene, const std::filesystem::path& sceneFile, ContentErrors& errors) const;

private:
    struct SettingsRecord {
        std::string file;
        const ContentTypes::SettingsType* type = nullptr;
        std::shared_ptr<void> record;
        nlohmann::json description;
    };

    // Builds one object (and its children) under construction; references are collected in the context.
    // `depth` counts the objects above this one, template uses included.
    SceneObject* BuildObject(Scene& scene, const nlohmann::json& description, SceneObject* parent,
                             ContentContext& context, const FieldPath& path, int depth) const;
    SceneObject* BuildFromTemplate(Scene& scene, const Template& objectTemplate, SceneObject* parent,
                                   ContentErrors& errors, int depth,
                                   std::vector<std::function<void()>>* templateChecks) const;
    // Builds the template into `scratch` to check it; a clean build stays there for InspectTemplate.
    void CheckTemplate(Scene& scratch, const Template& objectTemplate, ContentErrors& errors,
                       std::vector<std::function<void()>>& templateChecks);

    const ContentTypes& types;
    std::filesystem::path folder;
    std::map<std::string, Template, std::less<>> templates;
    std::map<std::string, SettingsRecord, std::less<>> settings;
    // While Load runs its checks: the clean check build of each template, so that checks that look
    // into a named template (rooms named by the world's lists) do not build it again.
    std::map<const Template*, SceneObject*> checkedRoots;
};

} // namespace floorbound
