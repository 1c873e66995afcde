#pragma once

#include <array>
#include <concepts>
#include <string_view>
#include <type_traits>

// Authored fields.
//
// A record, settings type or component lists its authored fields once, in declaration order, with a
// member template that calls the visitor for each field:
//
//     struct SpawnOptions {
//         float spawnProbability = 100;
//         int count = 1;
//         template <class Visitor> void Fields(Visitor& visit) {
//             visit("spawnProbability", spawnProbability);
//             visit("count", count);
//         }
//     };
//
// The member initialisers are the defaults. The same list loads JSON content and drives the record
// codec; no type parses itself by hand. A derived type visits its base first: `Base::Fields(visit);`.
//
// An enumeration that appears in content or records lists its names next to its declaration with a
// function found by argument-dependent lookup:
//
//     enum class SpawnType { continuous, once, waves };
//     constexpr auto EnumEntries(SpawnType) {
//         return std::array{EnumEntry<SpawnType>{SpawnType::continuous, "continuous"}, ...};
//     }

namespace floorbound {

template <class Type, class Visitor>
concept HasFields = requires(Type& value, Visitor& visitor) {
    value.Fields(visitor);
};

template <class Enum> struct EnumEntry {
    Enum value;
    std::string_view name;
};

template <class Enum>
concept NamedEnum = std::is_enum_v<Enum> && requires(Enum value) {
    { EnumEntries(value).size() } -> std::convertible_to<std::size_t>;
};

// The declared name of an enumeration value, or an empty view when it has none.
template <NamedEnum Enum> constexpr std::string_view EnumName(Enum value) {
    for (const auto& entry : EnumEntries(Enum{})) {
        if (entry.value == value) {
            return entry.name;
        }
    }
    return {};
}

// Looks an enumeration value up by its declared name; false when no value has that name.
template <NamedEnum Enum> constexpr bool EnumFromName(std::string_view name, Enum& value) {
    for (const auto& entry : EnumEntries(Enum{})) {
        if (entry.name == name) {
            value = entry.value;
            return true;
        }
    }
    return false;
}

} // namespace floorbound
