#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace floorbound {

// A whole number of any built-in width, kept as sign and magnitude so the most negative value needs no
// special case; `bits` is its two's-complement pattern in its own width (what hexadecimal shows).
struct IntegerValue {
    bool negative = false;
    std::uint64_t magnitude = 0;
    std::uint64_t bits = 0;
};

// One argument of a composite format, with its type reduced to what formatting distinguishes. Views
// point into the caller's arguments and live only for the formatting call.
struct FormatArgument {
    std::variant<IntegerValue, float, double, bool, std::string_view, std::string> value;
};

template <class Type>
concept HasMemberToString = requires(const Type& value) {
    { value.ToString() } -> std::convertible_to<std::string>;
};

template <class Type>
concept HasFreeToString = requires(const Type& value) {
    { ToString(value) } -> std::convertible_to<std::string>;
};

template <class Type>
concept Formattable = std::is_arithmetic_v<Type> || std::is_convertible_v<const Type&, std::string_view> ||
    HasMemberToString<Type> || HasFreeToString<Type>;

// Reduces one argument: `char` is a character, other integers are numbers, a null C string is empty text,
// and any other type formats through its `ToString()` member or a free `ToString(const T&)`.
template <class Type> FormatArgument MakeFormatArgument(const Type& value) {
    static_assert(Formattable<Type>, "a format argument needs to be a number, text, or have a ToString()");
    if constexpr (std::is_same_v<Type, bool>) {
        return {value};
    } else if constexpr (std::is_same_v<Type, char>) {
        return {std::string_view(&value, 1)};
    } else if constexpr (std::is_integral_v<Type>) {
        IntegerValue integer;
        using Unsigned = std::make_unsigned_t<Type>;
        integer.bits = static_cast<Unsigned>(value);
        integer.negative = value < 0;
        // Negating in the unsigned type avoids overflow on the most negative value.
        integer.magnitude = integer.negative
                                ? static_cast<Unsigned>(Unsigned{0} - static_cast<Unsigned>(value))
                                : static_cast<Unsigned>(value);
        return {integer};
    } else if constexpr (std::is_same_v<Type, float>) {
        return {value};
    } else if constexpr (std::is_floating_point_v<Type>) {
        return {static_cast<double>(value)};
    } else if constexpr (std::is_array_v<Type>) {
        // A character buffer ends at its first zero, or at its size when it has none.
        const auto* end = std::find(std::begin(value), std::end(value), '\0');
        return {std::string_view(std::begin(value), static_cast<std::size_t>(end - std::begin(value)))};
    } else if constexpr (std::is_same_v<Type, const char*> || std::is_same_v<Type, char*>) {
        return {value ? std::string_view(value) : std::string_view()};
    } else if constexpr (std::is_convertible_v<const Type&, std::string_view>) {
        return {std::string_view(value)};
    } else if constexpr (HasMemberToString<Type>) {
        return {std::string(value.ToString())};
    } else {
        return {std::string(ToString(value))};
    }
}

} // namespace floorbound
