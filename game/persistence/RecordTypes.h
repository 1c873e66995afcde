#pragma once

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "game/persistence/DateTime.h"

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// What the record codec can write and read, and how each kind of value names its own element.
//
// A record type lists its members with `Fields` (engine/core/Fields.h); members are written in that
// order. A record that is written on its own (the root of an encoded record, an item of a list, a key or
// a value of a map) is an element named by its root name. Class types declare it, because stored files
// depend on it and a rename of the C++ type must not change it:
//
//     struct AnalyticsData {
//         static constexpr std::string_view RecordName = "AnalyticsData";
//         ...
//     };
//
// An enumeration used that way declares it next to its EnumEntries:
//
//     constexpr std::string_view RecordName(PermanentUpgradeType) { return "PermanentUpgradeType"; }
//
// A type that needs its own XML form (attributes, a map's items) writes and reads itself instead:
//
//     void WriteXml(RecordXmlWriter& writer) const;  // the content of the element already started
//     void ReadXml(const RecordXmlReader& reader);   // reader stands on that element
//
// A type that is only ever a member of another record (a large value, say) needs neither.

namespace floorbound {

class RecordXmlWriter;
class RecordXmlReader;

template <class Type>
concept RecordInteger = std::integral<Type> && !std::same_as<Type, bool> && !std::same_as<Type, char> &&
                        !std::same_as<Type, wchar_t> && !std::same_as<Type, char8_t> &&
                        !std::same_as<Type, char16_t> && !std::same_as<Type, char32_t>;

template <class Type>
concept RecordScalar = std::same_as<Type, bool> || RecordInteger<Type> || std::same_as<Type, float> ||
    std::same_as<Type, double> || std::same_as<Type, std::string> || NamedEnum<Type> ||
    std::same_as<Type, DateTime>;

template <class Type>
concept SelfWritingRecord = requires(const Type& value, Type& target, RecordXmlWriter& writer,
                                     const RecordXmlReader& reader) {
    value.WriteXml(writer);
    target.ReadXml(reader);
};

// Stands in for the codec's visitors when asking whether a type lists its fields.
struct FieldProbe {
    template <class Value> void operator()(std::string_view, Value&) {}
};

template <class Type>
concept FieldRecord = HasFields<Type, FieldProbe>;

template <class Type> struct IsVector : std::false_type {};
template <class Item, class Allocator> struct IsVector<std::vector<Item, Allocator>> : std::true_type {};

template <class Type> struct IsOptional : std::false_type {};
template <class Value> struct IsOptional<std::optional<Value>> : std::true_type {};

// Listener lists have no written members: a member of that type is an empty element.
template <class Type> struct IsListenerList : std::false_type {};
template <class... Args> struct IsListenerList<Event<Args...>> : std::true_type {};

// The name of the element that holds a value of `Type` written on its own.
template <class Type> constexpr std::string_view RecordRootName() {
    if constexpr (std::same_as<Type, std::string>) {
        return "string";
    } else if constexpr (std::same_as<Type, bool>) {
        return "boolean";
    } else if constexpr (std::same_as<Type, float>) {
        return "float";
    } else if constexpr (std::same_as<Type, double>) {
        return "double";
    } else if constexpr (std::same_as<Type, DateTime>) {
        return "dateTime";
    } else if constexpr (RecordInteger<Type>) {
        // The XML Schema names of the integer widths.
        constexpr bool isSigned = std::is_signed_v<Type>;
        if constexpr (sizeof(Type) == 1) {
            return isSigned ? "byte" : "unsignedByte";
        } else if constexpr (sizeof(Type) == 2) {
            return isSigned ? "short" : "unsignedShort";
        } else if constexpr (sizeof(Type) == 4) {
            return isSigned ? "int" : "unsignedInt";
        } else {
            return isSigned ? "long" : "unsignedLong";
        }
    } else if constexpr (std::is_enum_v<Type>) {
        static_assert(
            requires { RecordName(Type{}); },
            "an enumeration written on its own declares constexpr RecordName(Enum) next to its "
            "EnumEntries");
        return RecordName(Type{});
    } else {
        static_assert(
            requires { Type::RecordName; },
            "a record type written on its own (root, list item, map key or value) declares "
            "static constexpr std::string_view RecordName");
        return Type::RecordName;
    }
}

} // namespace floorbound
