/*
 * Reports JSON fields that nobody read and words the messages for values of the wrong type. Both
 * go to the context's error list under the full field path, so reading carries on after an error.
 */
#include "engine/content/JsonFieldReader.h"

namespace floorbound {

// Call this after all fields are read, because a key not yet claimed counts as unknown. `reserved`
// lists keys the caller handles itself.
void JsonFieldReader::Finish(std::initializer_list<std::string_view> reserved) {
    for (const auto& [name, value] : object.items()) {
        const bool isReserved = std::find(reserved.begin(), reserved.end(), name) != reserved.end();
        if (!isReserved && !claimed.contains(name)) {
            context.errors.Add(context.file, path.empty() ? name : path + "." + name, "unknown field");
        }
    }
}

namespace detail {

std::string JsonTypeName(const nlohmann::json& value) {
    // Integers are numbers too, so they are tested first: 3 gives "a whole number", 3.5 "a
    // number".
    if (value.is_number_integer()) {
        return "a whole number";
    }
    if (value.is_number()) {
        return "a number";
    }
    return std::string(value.is_null() ? "null" : value.type_name());
}

void WrongType(ContentContext& context, const std::string& fieldPath, std::string_view expected,
               const nlohmann::json& value) {
    context.errors.Add(context.file, fieldPath,
                       "expected " + std::string(expected) + ", found " + JsonTypeName(value));
}

} // namespace detail

} // namespace floorbound
