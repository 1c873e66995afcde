#pragma once

#include "game/persistence/RecordCodecError.h"
#include "game/persistence/RecordTypes.h"
#include "game/persistence/ScalarText.h"
#include "game/persistence/XmlWriter.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace floorbound {

// Writes records as XML: the visitor a record's Fields list is walked with, one element per member, in
// the order listed. Self-writing types get it to write their own content.
class RecordXmlWriter {
public:
    // Writes through `xml`, which must outlive this writer.
    explicit RecordXmlWriter(XmlWriter& xmlWriter) : xml(xmlWriter) {}

    // One member: an element named `name` holding the value; an empty optional writes nothing.
    template <class Value> void operator()(std::string_view name, const Value& member) {
        if constexpr (IsOptional<Value>::value) {
            if (member) {
                (*this)(name, *member);
            }
        } else {
            xml.WriteStartElement(name);
            WriteContent(member);
            xml.WriteEndElement();
        }
    }

    // A value on its own: an element named by the value type's root name, holding the value.
    template <class Value> void WriteRecord(const Value& value) {
        xml.WriteStartElement(RecordRootName<Value>());
        WriteContent(value);
        xml.WriteEndElement();
    }

    // The content of the element just started: text for a scalar, one element per item for a list, the
    // type's own form for a self-writing type, one element per member for a record.
    template <class Value> void WriteContent(const Value& value) {
        if constexpr (std::same_as<Value, std::string>) {
            xml.WriteString(value);
        } else if constexpr (RecordScalar<Value>) {
            xml.WriteString(ScalarTextOf(value));
        } else if constexpr (IsVector<Value>::value) {
            for (const auto& item : value) {
                WriteRecord<typename Value::value_type>(item);
            }
        } else if constexpr (IsListenerList<Value>::value) {
            // Listener lists have no written members.
        } else if constexpr (SelfWritingRecord<Value>) {
            value.WriteXml(*this);
        } else if constexpr (FieldRecord<Value>) {
            // Fields lists are not const; the writer only reads the members it is handed.
            const_cast<Value&>(value).Fields(*this);
        } else {
            static_assert(FieldRecord<Value>, "a record member is a scalar, a list, an optional, a listener "
                                              "list, a self-writing type or a type with Fields");
        }
    }

    // For self-writing types: the XML writer's own operations.
    void WriteStartElement(std::string_view name) { xml.WriteStartElement(name); }
    void WriteAttributeString(std::string_view name, std::string_view value) {
        xml.WriteAttributeString(name, value);
    }
    void WriteString(std::string_view text) { xml.WriteString(text); }
    void WriteEndElement() { xml.WriteEndElement(); }
    XmlWriter::Checkpoint Mark() const { return xml.Mark(); }
    void Rollback(const XmlWriter::Checkpoint& checkpoint) { xml.Rollback(checkpoint); }

private:
    template <class Value> static std::string ScalarTextOf(const Value& value) {
        if constexpr (std::same_as<Value, bool>) {
            return ScalarText::FormatBoolean(value);
        } else if constexpr (std::same_as<Value, float>) {
            return ScalarText::FormatFloat(value);
        } else if constexpr (std::same_as<Value, double>) {
            return ScalarText::FormatDouble(value);
        } else if constexpr (std::same_as<Value, DateTime>) {
            return ScalarText::FormatDateTime(value);
        } else if constexpr (NamedEnum<Value>) {
            const std::string_view name = EnumName(value);
            if (name.empty()) {
                throw RecordCodecError(
                    "enumeration value " +
                    ScalarText::FormatInteger(static_cast<std::underlying_type_t<Value>>(value)) +
                    " has no name");
            }
            return std::string(name);
        } else {
            return ScalarText::FormatInteger(value);
        }
    }

    XmlWriter& xml;
};

} // namespace floorbound
