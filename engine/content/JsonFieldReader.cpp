/*
 * Holds the parts of field reading that do not depend on the field's type: the search for unknown
 * fields and the wording of errors.
 */
#include "engine/content/JsonFieldReader.h"

#include <algorithm>
#include <sstream>

namespace floorbound {

void JsonFieldReader::Finish(std::initializer_list<std::string_view> reserved) {
    for (const auto& [name, value] : object.items()) {
        const bool isReserved = std::find(reserved.begin(), reserved.end(), name) != reserved.end();
        // Claims are compared by address, so `claimed` must point into this same object. With
        // "speed" read and "sped" misspelt beside it, only "sped" is reported.
        if (!isReserved && std::find(claimed.begin(), claimed.end(), &value) == claimed.end()) {
            context.errors.Add(context.file, path.Field(name).Text(), "unknown field");
        }
    }
}

namespace detail {

std::string JsonTypeName(const nlohmann::json& value) {
    // Whole numbers also pass is_number, so they must be tested first.
    if (value.is_number_integer()) {
        return "a whole number";
    }
    if (value.is_number()) {
        return "a number";
    }
    return std::string(value.is_null() ? "null" : value.type_name());
}

void WrongType(ContentContext& context, const FieldPath& fieldPath, std::string_view expected,
               const nlohmann::json& value) {
    context.errors.Add(context.file, fieldPath.Text(),
                       "expected " + std::string(expected) + ", found " + JsonTypeName(value));
}

// Streams with the default six significant digits: 0.5 stays "0.5" and 1234567 becomes
// "1.23457e+06".
std::string NumberText(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

} // namespace detail

} // namespace floorbound
