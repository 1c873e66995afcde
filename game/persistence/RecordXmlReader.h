#pragma once

#include "game/persistence/RecordCodecError.h"
#include "game/persistence/RecordTypes.h"
#include "game/persistence/ScalarText.h"

#include <pugixml.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace floorbound {

// Reads records from a parsed XML element: the visitor a record's Fields list is walked with. Child
// elements are matched to members by name in any order; elements that match no member are skipped; a
// member without an element keeps the value the record's constructor gave it. A value that does not
// read, text with a character the writer refuses, or a record whose `IsValidRecord()` answers false
// raises RecordCodecError. Self-writing types get it standing on their own element.
class RecordXmlReader {
public:
    // Stands on `element` (or on nothing, for a null node); the document must outlive the reader.
    explicit RecordXmlReader(pugi::xml_node node) : element(node) {}

    // Whether the reader stands on an element.
    explicit operator bool() const { return static_cast<bool>(element); }
    bool IsElement(std::string_view name) const { return element && Name() == name; }
    std::string_view Name() const { return element.name(); }
    pugi::xml_node Node() const { return element; }

    // The first child element and the next element after this one, or a reader on nothing.
    RecordXmlReader FirstChildElement() const;
    RecordXmlReader NextSiblingElement() const;
    // The first child element with that name, or a reader on nothing.
    RecordXmlReader ChildElement(std::string_view name) const;
    std::optional<std::string_view> Attribute(std::string_view name) const;
    // The element's text, entities resolved; raises when the element holds elements.
    std::string Text() const;

    // One member: reads it from the child element named `name` when there is one.
    template <class Value> void operator()(std::string_view name, Value& member) const {
        if (const RecordXmlReader child = ChildElement(name)) {
            child.ReadContent(member);
        }
    }

    // Reads this element as a value of the member's type; the value is replaced only when it reads.
    template <class Value> void ReadContent(Value& value) const {
        if constexpr (std::same_as<Value, std::string>) {
            value = Text();
        } else if constexpr (RecordScalar<Value>) {
            if (!ParseScalar(Text(), value)) {
                throw RecordCodecError("element <" + std::string(Name()) + "> does not hold a valid value");
            }
        } else if constexpr (IsOptional<Value>::value) {
            typename Value::value_type inner{};
            ReadContent(inner);
            value = std::move(inner);
        } else if constexpr (IsVector<Value>::value) {
            using Item = typename Value::value_type;
            Value items;
            for (RecordXmlReader child = FirstChildElement(); child; child = child.NextSiblingElement()) {
                if (child.IsElement(RecordRootName<Item>())) {
                    Item item{};
                    child.ReadContent(item);
                    items.push_back(std::move(item));
                }
            }
            value = std::move(items);
        } else if constexpr (IsListenerList<Value>::value) {
            // Listener lists have no written members.
        } else if constexpr (SelfWritingRecord<Value> || FieldRecord<Value>) {
            // A fresh object, as a record read on its own: members it lacks get its own defaults.
            Value fresh{};
            if constexpr (SelfWritingRecord<Value>) {
                fresh.ReadXml(*this);
            } else {
                fresh.Fields(*this);
            }
            // A record type may refuse values that no build writes (a balance that is not a number).
            if constexpr (requires { fresh.IsValidRecord(); }) {
                if (!fresh.IsValidRecord()) {
                    throw RecordCodecError("element <" + std::string(Name()) + "> holds an impossible value");
                }
            }
            value = std::move(fresh);
        } else {
            static_assert(FieldRecord<Value>, "a record member is a scalar, a list, an optional, a listener "
                                              "list, a self-writing type or a type with Fields");
        }
    }

    // A value on its own: the first child element must carry the value type's root name.
    template <class Value> void ReadRecord(Value& value) const {
        const RecordXmlReader child = FirstChildElement();
        if (!child.IsElement(RecordRootName<Value>())) {
            throw RecordCodecError("element <" + std::string(Name()) + "> does not hold <" +
                                   std::string(RecordRootName<Value>()) + ">");
        }
        child.ReadContent(value);
    }

private:
    template <class Value> static bool ParseScalar(std::string_view text, Value& value) {
        if constexpr (std::same_as<Value, bool>) {
            return ScalarText::ParseBoolean(text, value);
        } else if constexpr (std::same_as<Value, float>) {
            return ScalarText::ParseFloat(text, value);
        } else if constexpr (std::same_as<Value, double>) {
            return ScalarText::ParseDouble(text, value);
        } else if constexpr (std::same_as<Value, DateTime>) {
            return ScalarText::ParseDateTime(text, value);
        } else if constexpr (NamedEnum<Value>) {
            return EnumFromName(text, value);
        } else {
            return ScalarText::ParseInteger(text, value);
        }
    }

    pugi::xml_node element;
};

} // namespace floorbound
