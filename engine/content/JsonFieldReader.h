/*
 * Turns JSON members into C++ fields, choosing the content form from the field's type at compile
 * time. A record's Fields method calls the reader once per field; operator() finds the member by
 * name, claims it, lets ReadValue fill the field and then runs the rules. ReadValue calls itself
 * for list items and opens a new reader for a nested record. Errors go to the shared context,
 * whose count tells whether a step went cleanly. ReadFields must come before Finish, which reports
 * what no field claimed. Object references are set only when the deferred callbacks run.
 */
#pragma once

#include "engine/content/ContentErrors.h"
#include "engine/content/ContentLookup.h"
#include "engine/content/ContentReferences.h"
#include "engine/content/FieldCheck.h"
#include "engine/content/FieldPath.h"
#include "engine/content/FieldRuleChecks.h"
#include "engine/content/FieldRules.h"
#include "engine/content/Template.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace floorbound {

glm::quat RotationFromEulerDegrees(const glm::vec3& degrees);

// Reads the authored fields of one record or component from a JSON object. A field missing from the
// object keeps its default; a field of the object that the type does not list is an error, reported
// by Finish(). `path` (the object's place in the file) must outlive the reader.
class JsonFieldReader {
public:
    // Keeps references to `object` and `context`, so both must outlive the reader. The path is
    // copied, but the copy still points to the step it extends.
    JsonFieldReader(const nlohmann::json& object, ContentContext& context, FieldPath path)
        : object(object), context(context), path(std::move(path)) {
        claimed.reserve(object.size());
    }

    // Reads the field `name` into `member` when the object has it, then checks `rules` (FieldRules.h).
    template <class T, class... Rules>
    void operator()(std::string_view name, T& member, const Rules&... rules);

    // Reads every field of `record` and, when they all read cleanly, runs its CheckFields.
    template <class T> void ReadFields(T& record);

    // Reports every member of the object that no field claimed. `reserved` names are claimed already.
    void Finish(std::initializer_list<std::string_view> reserved = {});

    ContentContext& Context() { return context; }
    const FieldPath& Path() const { return path; }

private:
    const nlohmann::json& object;
    ContentContext& context;
    FieldPath path;
    // The members of the object that a field read: only those can be told from unknown ones.
    std::vector<const nlohmann::json*> claimed;
};

// Reads one value; errors name `fieldPath`. Overload ReadContentValue for a type of your own (found by
// argument-dependent lookup) when its content form is not the object of its Fields.
template <class T>
void ReadValue(const nlohmann::json& value, T& member, ContentContext& context, const FieldPath& fieldPath);

namespace detail {

std::string JsonTypeName(const nlohmann::json& value);
void WrongType(ContentContext& context, const FieldPath& fieldPath, std::string_view expected,
               const nlohmann::json& value);

template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type {};
template <class T> struct IsSettingsRef : std::false_type {};
template <class T> struct IsSettingsRef<SettingsRef<T>> : std::true_type {};

// Asks for an overload that takes the path as std::string. Such an overload can hand that text
// back to ReadValue, since FieldPath converts from a string, and deeper steps then extend it.
template <class T>
concept HasCustomContentForm = requires(const nlohmann::json& value, T& member, ContentContext& context,
                                        const std::string& fieldPath) {
    ReadContentValue(value, member, context, fieldPath);
};

// The record is const here, so a CheckFields that is not a const member does not match, and
// ReadFields then leaves it out without any message.
template <class T>
concept HasFieldChecks = requires(const T& record, FieldCheck& check) {
    record.CheckFields(check);
};

// A finite number that fits T; false, with the error reported, otherwise. JSON has no infinity, but a
// number too large for T (1e39 for a float) would become one.
template <class T>
bool ReadFloat(const nlohmann::json& value, T& member, ContentContext& context, const FieldPath& fieldPath) {
    if (!value.is_number()) {
        WrongType(context, fieldPath, "a number", value);
        return false;
    }
    const double number = value.get<double>();
    // The range test alone would let NaN through, because every ordered comparison with NaN is
    // false. The test is made on the double, before the cast could push the value out of T's
    // range.
    if (!std::isfinite(number) || std::abs(number) > static_cast<double>(std::numeric_limits<T>::max())) {
        context.errors.Add(context.file, fieldPath.Text(),
                           "expected a number from " + NumberText(-std::numeric_limits<T>::max()) + " to " +
                               NumberText(std::numeric_limits<T>::max()) + ", found " + NumberText(number));
        return false;
    }
    member = static_cast<T>(number);
    return true;
}

template <glm::length_t Length>
void ReadVector(const nlohmann::json& value, glm::vec<Length, float>& member, ContentContext& context,
                const FieldPath& fieldPath) {
    // The length must match exactly: [1, 2] for a vec3 is refused, not padded with a zero.
    if (!value.is_array() || value.size() != Length) {
        WrongType(context, fieldPath, "an array of " + std::to_string(Length) + " numbers", value);
        return;
    }
    for (glm::length_t index = 0; index < Length; ++index) {
        if (!ReadFloat(value[static_cast<std::size_t>(index)], member[index], context,
                       fieldPath.Item(static_cast<std::size_t>(index)))) {
            // Stops at the first bad number, so a vector gives one error. Components before it are
            // already written.
            return;
        }
    }
}

} // namespace detail

template <class T>
void ReadValue(const nlohmann::json& value, T& member, ContentContext& context, const FieldPath& fieldPath) {
    using detail::WrongType;
    // Tested before all built-in forms, so a type with its own ReadContentValue never falls
    // through to them, even when it also has a Fields list. The path has to become text here, on
    // every such read.
    if constexpr (detail::HasCustomContentForm<T>) {
        ReadContentValue(value, member, context, fieldPath.Text());
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) {
            return WrongType(context, fieldPath, "true or false", value);
        }
        member = value.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        // The stored kind decides, not the value: 2.0 is held as floating point and refused for an
        // integer field, with no rounding.
        if (!value.is_number_integer()) {
            return WrongType(context, fieldPath, "a whole number", value);
        }
        // Signed and unsigned storage are compared apart, so that no mixed comparison wraps
        // around. For a 32-bit int, 3000000000 is above 2147483647 and fails. For an unsigned
        // field, -1 is below the minimum of 0 and fails. A signed value is cast to unsigned for
        // the upper test only after it is known not to be negative.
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
        detail::ReadFloat(value, member, context, fieldPath);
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
            // Lists the accepted names in the error, so that the right spelling can be read off
            // the message.
            for (const auto& entry : EnumEntries(T{})) {
                names += names.empty() ? "" : ", ";
                names += entry.name;
            }
            context.errors.Add(context.file, fieldPath.Text(),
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
        // An authored list replaces the default one and is never merged with it: clearing first
        // makes each item start from T's defaults and not from an old item's values. The full size
        // is set before any item is read, because a deferred reference keeps the address of its
        // item, and growing the list later could move it.
        member.clear();
        member.resize(value.size());
        for (std::size_t index = 0; index < value.size(); ++index) {
            ReadValue(value[index], member[index], context, fieldPath.Item(index));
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
            // Also reached when the context has no lookup, where every name counts as unknown.
            context.errors.Add(context.file, fieldPath.Text(),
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
        // Without a lookup the entry stays empty, so its null record leads to the same error as an
        // unknown name.
        const SettingsEntry entry =
            context.lookup ? context.lookup->FindSettingsEntry(name) : SettingsEntry{};
        if (!entry.record) {
            context.errors.Add(context.file, fieldPath.Text(), "no settings named \"" + name + "\"");
        } else if (entry.type != std::type_index(typeid(Settings))) {
            context.errors.Add(context.file, fieldPath.Text(),
                               "settings \"" + name + "\" are " + std::string(entry.typeName) +
                                   ", not the type this field takes");
        } else {
            // The record is a bare void pointer, so this cast is valid only because the type
            // comparison above has passed.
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
        // Tested after null, so a null reference is accepted even where object paths are not
        // allowed.
        if (!context.deferred) {
            context.errors.Add(context.file, fieldPath.Text(), "object references are not allowed here");
            return;
        }
        // Resolved once the whole hierarchy exists, so a reference may name an object built later.
        context.deferred->push_back([&member, &context, objectPath = value.get<std::string>(),
                                     fieldPath = fieldPath.Text()](const ReferenceResolver& resolver) {
            // Runs after the reader is gone. Both paths were copied as text, but the member and
            // the context are held by reference: the record must not move or be destroyed, and the
            // context must stay alive, until the callback has run.
            SceneObject* object = resolver.Find(objectPath);
            if (!object) {
                context.errors.Add(context.file, fieldPath, "no object at \"" + objectPath + "\"");
                return;
            }
            // A reference to a SceneObject takes the object itself; any other target is looked up
            // among that object's components.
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
        // The nested object has its own list of claimed members, so an unknown field is reported
        // at its full path. Errors add to the same count as the outer record's, so a fault in here
        // also keeps the outer CheckFields from running.
        JsonFieldReader reader(value, context, fieldPath);
        reader.ReadFields(member);
        reader.Finish();
    } else {
        // The condition depends on T, so it fails only when a field of an unsupported type is
        // really compiled, not whenever the header is included.
        static_assert(sizeof(T) == 0, "this field type has no content form");
    }
}

template <class T, class... Rules>
void JsonFieldReader::operator()(std::string_view name, T& member, const Rules&... rules) {
    const FieldPath fieldPath = path.Field(name);
    const auto found = object.find(name);
    const nlohmann::json* authored = found == object.end() ? nullptr : &*found;
    if (authored) {
        // Claimed before it is read, so a field with a bad value is not reported a second time as
        // unknown.
        claimed.push_back(authored);
    }
    const std::size_t errorsBefore = context.errors.Count();
    if (authored) {
        ReadValue(*authored, member, context, fieldPath);
    }
    // Rules also run when the file leaves the field out, and then judge the default: a number that
    // defaults to 0 under Above(0) must be authored, or it is refused with "must be above 0, found
    // 0".
    if constexpr (sizeof...(Rules) > 0) {
        // A value that did not read is reported once, not again by its rules.
        if (context.errors.Count() == errorsBefore) {
            const detail::RuleSite site{context, fieldPath, authored};
            (detail::CheckRule(member, rules, site), ...);
        }
    }
}

// Compares the error count before and after the fields, so CheckFields never sees a record with a
// failed value or a broken rule. Only errors added during this call matter; earlier ones from
// elsewhere do not suppress the check. Object references may still be unset when CheckFields runs,
// as their callbacks come later.
template <class T> void JsonFieldReader::ReadFields(T& record) {
    const std::size_t errorsBefore = context.errors.Count();
    record.Fields(*this);
    if constexpr (detail::HasFieldChecks<T>) {
        if (context.errors.Count() == errorsBefore) {
            FieldCheck check(context, path);
            record.CheckFields(check);
        }
    }
}

} // namespace floorbound
