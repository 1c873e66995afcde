#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace floorbound {

class ContentErrors;
class SceneObject;
struct Template;

// A loaded settings record, type-erased.
struct SettingsEntry {
    void* record = nullptr;
    std::type_index type = std::type_index(typeid(void));
    std::string_view typeName;
};

// What field readers may look up while content loads.
class ContentLookup {
public:
    virtual ~ContentLookup() = default;
    virtual const Template* FindTemplate(std::string_view name) const = 0;
    // An entry with a null record when there is no settings file of that name.
    virtual SettingsEntry FindSettingsEntry(std::string_view name) const = 0;
    // The content folder; files that content names (sounds) are relative to it.
    virtual const std::filesystem::path& Folder() const = 0;
    // Builds a checked template in a scratch scene, never woken, and hands `inspect` its root; false,
    // with `inspect` not called, when it does not build.
    virtual bool InspectTemplate(const Template& objectTemplate,
                                 const std::function<void(SceneObject& root)>& inspect) const = 0;
};

// Finds the objects that authored object references name, once the whole hierarchy exists.
class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;
    // The object at the "/"-separated path, or null.
    virtual SceneObject* Find(std::string_view path) const = 0;
};

// Where a field reader reports to and looks things up. `deferred` is null where object references are
// not allowed (settings files). `templateChecks` collects the checks of what a named template holds,
// run once every template is checked itself; null where templates are known good already (building
// one while the game runs), and such checks are then skipped.
struct ContentContext {
    ContentErrors& errors;
    std::string file;
    const ContentLookup* lookup = nullptr;
    std::vector<std::function<void(const ReferenceResolver&)>>* deferred = nullptr;
    std::vector<std::function<void()>>* templateChecks = nullptr;
};

} // namespace floorbound
