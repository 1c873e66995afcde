#pragma once

#include "engine/content/ContentErrors.h"
#include "engine/content/ContentLookup.h"
#include "engine/content/ContentReferences.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <limits>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace floorbound {

glm::quat RotationFromEulerDegrees(const glm::vec3& degrees);

// Reads the authored fields of one record or component from a JSON object. A field missing from the
// object keeps its default; a field of the object that the type does not list is an error, reported
// by Finish().
class JsonFieldReader {
public:
    JsonFieldReader(const nlohmann::json& object, ContentContext& context, std::string path)
        : object(object), context(context), path(std::move(path)) {}

    template <class T> void operator()(std::string_view name, T& member);

    // Reports every member of the object that no field claimed. `reserved` names are claimed already.
    void Finish(std::initializer_list<std::string_view> reserved = {});

    ContentContext& Context() { return context; }

private:
    const nlohmann::json& object;
    ContentContext& context;
    std::string path;
    std::set<std::string, std::less<>> claimed;
};

// Reads one value; errors name `fieldPath`. Overload ReadContentValue for a type of your own (found by
// argument-dependent lookup) when its content form is not the object of its Fields.
template <class T>
void ReadValue(const nlohmann::json& value, T& member, ContentContext& context, const std::string& fieldPath);

namespace detail {

std::string JsonTypeName(const nlohmann::json& value);
void WrongType(ContentContext& context, const std::string& fieldPath, std::string_view expected,
               const nlohmann::json& value);

template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type {};
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type {};
template <class T> struct IsSettingsRef : std::false_type {};
template <class T> struct IsSettingsRef<SettingsRef<T>> : std::true_type {};

template <class T>
concept HasCustomContentForm = requires(const nlohmann::json& value, T& member, ContentContext& context,
                                        const std::string& fieldPath) {
    ReadContentValue(value, member, context, fieldPath);
};

template <glm::length_t Length>
void ReadVector(const nlohmann::json& value, glm::vec<Length, float>& member, ContentContext& context,
                const std::string& fieldPath) {
    if (!value.is_array() || value.size() != Length) {
        WrongType(context, fieldPath, "an array of " + std::to_string(Length) + " numbers", value);
        return;
    }
    for (glm::length_t index = 0; index < Length; ++index) {
        if (!value[static_cast<std::size_t>(index)].is_number()) {
            WrongType(context, fieldPath + "[" + std::to_string(index) + "]", "a number",
                      value[static_cast<std::size_t>(index)]);
            return;
        }
        member[index] = value[static_cast<std::size_t>(index)].template get<float>();
    }
}

} // namespace detail

template <class T>
void ReadValue(const nlohmann::json& value, T& member, ContentContext& context,
               const std::string& fieldPath) {
    using detail::WrongType;
    if constexpr (detail::HasCustomContentForm<T>) {
        ReadContentValue(value, member, context, fieldPath);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) {
            return WrongType(context, fieldPath, "true or false", value);
        }
        member = value.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (!value.is_number_integer()) {
            return WrongType(context, fieldPath, "a whole number", value);
        }
        const bool fits =
            value.is_number_unsigned()
                ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())
                : value.get<std::int64_t>() >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
                      (value.get<std::int64_t>() < 0 ||
                       static_cast<std::uint64_t>(value.get<std::int64_t>()) <=
                           static_cast<std::uint64_t>(std::numeric_limits<T>::max()));
        if (!fits) {
            return WrongType(context, fieldPath, "a whole number in range", value);
        }
        member = value.get<T>();
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number()) {
            return WrongType(context, fieldPath, "a number", value);
        }
        member = value.get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) {
            return WrongType(context, fieldPath, "a string", value);
        }
        member = value.get<std::string>();
    } else if constexpr (NamedEnum<T>) {
        if (!value.is_string()) {
            return WrongType(context, fieldPath, "a name", value);
        }
        if (!EnumFromName(value.get<std::string>(), member)) {
            std::string names;
            for (const auto& entry : EnumEntries(T{})) {
                names += names.empty() ? "" : ", ";
                names += entry.name;
            }
            context.errors.Add(context.file, fieldPath,
                               "unknown name \"" + value.get<std::string>() + "\" (one of: " + names + ")");
        }
    } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
                         std::is_same_v<T, glm::vec4>) {
        detail::ReadVector(value, member, context, fieldPath);
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        // Authored as Euler degrees [x, y, z].
        glm::vec3 degrees(0);
        detail::ReadVector(value, degrees, context, fieldPath);
        member = RotationFromEulerDegrees(degrees);
    } else if constexpr (detail::IsVector<T>::value) {
        if (!value.is_array()) {
            return WrongType(context, fieldPath, "an array", value);
        }
        member.clear();
        member.resize(value.size());
        for (std::size_t index = 0; index < value.size(); ++index) {
            ReadValue(value[index], member[index], context, fieldPath + "[" + std::to_string(index) + "]");
        }
    } else if constexpr (std::is_same_v<T, TemplateRef>) {
        if (value.is_null()) {
            member = TemplateRef();
        } else if (!value.is_string()) {
            WrongType(context, fieldPath, "a template name or null", value);
        } else if (const Template* found =
                       context.lookup ? context.lookup->FindTemplate(value.get<std::string>()) : nullptr) {
            member = TemplateRef(found);
        } else {
            context.errors.Add(context.file, fieldPath,
                               "no template named \"" + value.get<std::string>() + "\"");
        }
    } else if constexpr (detail::IsSettingsRef<T>::value) {
        using Settings = typename T::Settings;
        if (value.is_null()) {
            member = T();
            return;
        }
        if (!value.is_string()) {
            return WrongType(context, fieldPath, "a settings name or null", value);
        }
        const std::string name = value.get<std::string>();
        const SettingsEntry entry =
            context.lookup ? context.lookup->FindSettingsEntry(name) : SettingsEntry{};
        if (!entry.record) {
            context.errors.Add(context.file, fieldPath, "no settings named \"" + name + "\"");
        } else if (entry.type != std::type_index(typeid(Settings))) {
            context.errors.Add(context.file, fieldPath,
                               "settings \"" + name + "\" are " + std::string(entry.typeName) +
                                   ", not the type this field takes");
        } else {
            member = T(static_cast<Settings*>(entry.record));
        }
    } else if constexpr (detail::IsRef<T>::value) {
        using Target = std::remove_cvref_t<decltype(*member)>;
        if (value.is_null()) {
            member = T();
            return;
        }
        if (!value.is_string()) {
            return WrongType(context, fieldPath, "an object path or null", value);
        }
        if (!context.deferred) {
            context.errors.Add(context.file, fieldPath, "object references are not allowed here");
            return;
        }
        // Resolved once the whole hierarchy exists, so a reference may name an object built later.
        context.deferred->push_back([&member, &context, objectPath = value.get<std::string>(),
                                     fieldPath](const ReferenceResolver& resolver) {
            SceneObject* object = resolver.Find(objectPath);
            if (!object) {
                context.errors.Add(context.file, fieldPath, "no object at \"" + objectPath + "\"");
                return;
            }
            if constexpr (std::is_same_v<Target, SceneObject>) {
                member = T(object);
            } else if (Target* component = object->GetComponent<Target>()) {
                member = T(component);
            } else {
                context.errors.Add(context.file, fieldPath,
                                   "the object at \"" + objectPath +
                                       "\" has no component of the type this field takes");
            }
        });
    } else if constexpr (HasFields<T, JsonFieldReader>) {
        if (!value.is_object()) {
            return WrongType(context, fieldPath, "an object", value);
        }
        JsonFieldReader reader(value, context, fieldPath);
        member.Fields(reader);
        reader.Finish();
    } else {
        static_assert(sizeof(T) == 0, "this field type has no content form");
    }
}

template <class T> void JsonFieldReader::operator()(std::string_view name, T& member) {
    claimed.emplace(name);
    const auto found = object.find(name);
    if (found == object.end()) {
        return;
    }
    ReadValue(*found, member, context, path.empty() ? std::string(name) : path + "." + std::string(name));
}

} // namespace floorbound
