#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace floorbound {

// Where a value sits in a content file ("objects[0].children[2].scale"). A path is a chain of steps
// that each refer to the path they extend, so going one field or item deeper costs nothing; the text
// is put together only when an error names it. A step must not outlive the path it extends, nor the
// name it was given (field names are literals or keys of the parsed file).
class FieldPath {
public:
    // The file itself.
    FieldPath() = default;
    // A path known only as text, as custom content forms hand it on.
    FieldPath(std::string text) : prefix(std::move(text)) {}
    FieldPath(const char* text) : prefix(text) {}

    FieldPath Field(std::string_view name) const& { return FieldPath(this, Kind::field, name, 0); }
    FieldPath Item(std::size_t index) const& { return FieldPath(this, Kind::item, {}, index); }
    // The registered type of a component, shown after its place: "components[0](Walker)".
    FieldPath Typed(std::string_view typeName) const& { return FieldPath(this, Kind::typed, typeName, 0); }
    // A step of a temporary path would outlive it.
    FieldPath Field(std::string_view) const&& = delete;
    FieldPath Item(std::size_t) const&& = delete;
    FieldPath Typed(std::string_view) const&& = delete;

    bool IsFile() const { return !parent && prefix.empty(); }
    // The path as text; empty for the file itself.
    std::string Text() const;
    // The path as text, or "(root)" for the file itself.
    std::string TextOrRoot() const;

private:
    enum class Kind { text, field, item, typed };
    FieldPath(const FieldPath* parent, Kind kind, std::string_view name, std::size_t index)
        : parent(parent), kind(kind), name(name), index(index) {}
    void AppendTo(std::string& text) const;

    const FieldPath* parent = nullptr;
    Kind kind = Kind::text;
    std::string_view name;
    std::size_t index = 0;
    std::string prefix;
};

} // namespace floorbound
