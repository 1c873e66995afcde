#pragma once

#include "engine/content/ContentErrors.h"
#include "engine/content/ContentLookup.h"
#include "engine/content/FieldPath.h"

#include <string>
#include <string_view>

namespace floorbound {

// What a type's CheckFields is handed: refuses fields of the record just read, naming them.
class FieldCheck {
public:
    FieldCheck(ContentContext& context, const FieldPath& path) : context(context), path(path) {}

    // Refuses the field `name` of this record; `message` says what is wrong with it.
    void Refuse(std::string_view name, const std::string& message) {
        context.errors.Add(context.file, path.Field(name).Text(), message);
    }
    // `lower` must not be above `upper`.
    template <class Value>
    void Ordered(std::string_view lowerName, const Value& lower, std::string_view upperName,
                 const Value& upper) {
        if (upper < lower) {
            Refuse(lowerName, "is above " + std::string(upperName));
        }
    }
    // Lists indexed alike must have as many items.
    template <class List, class OtherList>
    void SameLength(std::string_view name, const List& list, std::string_view otherName,
                    const OtherList& other) {
        if (list.size() != other.size()) {
            Refuse(name, "has " + std::to_string(list.size()) + " items but " + std::string(otherName) +
                             " has " + std::to_string(other.size()) + "; they are indexed alike");
        }
    }

private:
    ContentContext& context;
    const FieldPath& path;
};

} // namespace floorbound
