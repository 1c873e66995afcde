#pragma once

#include "engine/core/DevLog.h"
#include "game/persistence/RecordCodecError.h"
#include "game/persistence/RecordXmlReader.h"
#include "game/persistence/RecordXmlWriter.h"

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace floorbound {

// A hash map that writes itself into record XML, as a record of its own (root "dictionary") or as a
// member of another record. Its content is one "item" per entry, in iteration order, each holding a
// "key" and then a "value" element, which hold the key and the value written on their own:
//
//     <item>
//         <key>
//             <string>Runs</string>
//         </key>
//         <value>
//             <string>3</string>
//         </value>
//     </item>
//
// A derived map declares its own RecordName (the root name is not inherited by meaning, only by C++)
// and may override WriteMoreXML / ReadMoreXML to add content after the last item.
template <class TKey, class TValue, class Hash = std::hash<TKey>>
class SerializableDictionary : public std::unordered_map<TKey, TValue, Hash> {
public:
    static constexpr std::string_view RecordName = "dictionary";

    using std::unordered_map<TKey, TValue, Hash>::unordered_map;
    SerializableDictionary() = default;
    SerializableDictionary(const SerializableDictionary&) = default;
    SerializableDictionary(SerializableDictionary&&) = default;
    SerializableDictionary& operator=(const SerializableDictionary&) = default;
    SerializableDictionary& operator=(SerializableDictionary&&) = default;
    virtual ~SerializableDictionary() = default;

    // Adds the items found under the reader's element. An item that does not read, or repeats a key,
    // stops reading with a logged message; the items before it stay.
    virtual void ReadXml(const RecordXmlReader& reader) {
        RecordXmlReader current = reader.FirstChildElement();
        try {
            for (; current.IsElement("item"); current = current.NextSiblingElement()) {
                const RecordXmlReader keyElement = current.FirstChildElement();
                const RecordXmlReader valueElement = keyElement.NextSiblingElement();
                if (!keyElement.IsElement("key") || !valueElement.IsElement("value")) {
                    throw RecordCodecError("an item does not hold <key> and then <value>");
                }
                TKey key{};
                keyElement.ReadRecord(key);
                TValue value{};
                valueElement.ReadRecord(value);
                if (!this->emplace(std::move(key), std::move(value)).second) {
                    throw RecordCodecError("an item with the same key has already been added");
                }
            }
            ReadMoreXML(current);
        } catch (const std::exception& error) {
            DevLog::LogError(std::string("[SDIC] Read Exception ") + error.what());
        }
    }

    // Writes the items into the element the writer has started. A value that cannot be written stops
    // writing with a logged message; the items before it stay, and nothing of the failed one.
    virtual void WriteXml(RecordXmlWriter& writer) const {
        try {
            for (const auto& [key, value] : *this) {
                const XmlWriter::Checkpoint itemStart = writer.Mark();
                try {
                    writer.WriteStartElement("item");
                    writer.WriteStartElement("key");
                    writer.WriteRecord(key);
                    writer.WriteEndElement();
                    writer.WriteStartElement("value");
                    writer.WriteRecord(value);
                    writer.WriteEndElement();
                    writer.WriteEndElement();
                } catch (...) {
                    writer.Rollback(itemStart);
                    throw;
                }
            }
            WriteMoreXML(writer);
        } catch (const std::exception& error) {
            DevLog::LogError(std::string("[SDIC] Write Exception ") + error.what());
        }
    }

protected:
    // Content after the last item; `reader` stands on the first element after the items, or on nothing.
    virtual void ReadMoreXML(const RecordXmlReader& reader) { static_cast<void>(reader); }
    // Content after the last item, inside the map's element.
    virtual void WriteMoreXML(RecordXmlWriter& writer) const { static_cast<void>(writer); }
};

} // namespace floorbound
