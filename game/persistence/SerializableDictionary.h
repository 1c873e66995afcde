#pragma once

#include "engine/core/DevLog.h"
#include "game/persistence/RecordCodecError.h"
#include "game/persistence/RecordXmlReader.h"
#include "game/persistence/RecordXmlWriter.h"

#include <cstddef>
#include <exception>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace floorbound {

// A map that writes itself into record XML, as a record of its own (root "dictionary") or as a
// member of another record. Its content is one "item" per entry, in insertion order, each holding a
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
// Entries enumerate in the order they were first added (a removed key leaves the order of the others
// as it was), so the same map always writes the same bytes. Lookups are hashed; string keys compare
// ordinally. Equality ignores order, as for any map.
//
// A derived map declares its own RecordName (the root name is not inherited by meaning, only by C++)
// and may override WriteMoreXML / ReadMoreXML to add content after the last item.
template <class TKey, class TValue, class Hash = std::hash<TKey>> class SerializableDictionary {
public:
    static constexpr std::string_view RecordName = "dictionary";

    using key_type = TKey;
    using mapped_type = TValue;
    using value_type = std::pair<const TKey, TValue>;
    using Entries = std::list<value_type>;
    using iterator = typename Entries::iterator;
    using const_iterator = typename Entries::const_iterator;

    SerializableDictionary() = default;
    SerializableDictionary(std::initializer_list<value_type> items) {
        for (const value_type& item : items) {
            emplace(item.first, item.second);
        }
    }
    SerializableDictionary(const SerializableDictionary& other) { CopyFrom(other); }
    SerializableDictionary(SerializableDictionary&&) noexcept = default;
    SerializableDictionary& operator=(const SerializableDictionary& other) {
        if (this != &other) {
            clear();
            CopyFrom(other);
        }
        return *this;
    }
    SerializableDictionary& operator=(SerializableDictionary&&) noexcept = default;
    virtual ~SerializableDictionary() = default;

    iterator begin() { return entries.begin(); }
    iterator end() { return entries.end(); }
    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }
    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    void clear() {
        index.clear();
        entries.clear();
    }

    iterator find(const TKey& key) {
        const auto found = index.find(key);
        return found == index.end() ? entries.end() : found->second;
    }
    const_iterator find(const TKey& key) const {
        const auto found = index.find(key);
        return found == index.end() ? entries.end() : const_iterator(found->second);
    }
    bool contains(const TKey& key) const { return index.contains(key); }
    std::size_t count(const TKey& key) const { return index.count(key); }
    // The value under `key`; raises std::out_of_range when there is none.
    TValue& at(const TKey& key) { return index.at(key)->second; }
    const TValue& at(const TKey& key) const { return index.at(key)->second; }
    // The value under `key`, added at the end (value-initialised) when there is none.
    TValue& operator[](const TKey& key) { return emplace(key, TValue{}).first->second; }

    // Adds the entry at the end unless the key is present; the entry under the key and whether it was
    // added.
    template <class Key, class Value> std::pair<iterator, bool> emplace(Key&& key, Value&& value) {
        if (const auto found = index.find(key); found != index.end()) {
            return {found->second, false};
        }
        entries.emplace_back(std::forward<Key>(key), std::forward<Value>(value));
        const iterator added = std::prev(entries.end());
        index.emplace(added->first, added);
        return {added, true};
    }
    // Replaces the value of a present key in place, or adds the entry at the end.
    template <class Value> std::pair<iterator, bool> insert_or_assign(const TKey& key, Value&& value) {
        if (const auto found = index.find(key); found != index.end()) {
            found->second->second = std::forward<Value>(value);
            return {found->second, false};
        }
        return emplace(key, std::forward<Value>(value));
    }
    // Removes the key; 1 when it was present, else 0.
    std::size_t erase(const TKey& key) {
        const auto found = index.find(key);
        if (found == index.end()) {
            return 0;
        }
        entries.erase(found->second);
        index.erase(found);
        return 1;
    }

    bool operator==(const SerializableDictionary& other) const {
        if (size() != other.size()) {
            return false;
        }
        for (const auto& [key, value] : entries) {
            const const_iterator found = other.find(key);
            if (found == other.end() || !(found->second == value)) {
                return false;
            }
        }
        return true;
    }

    // Adds the items found under the reader's element. Reading is all or nothing: an item that does not
    // read, or repeats a key, is logged and raises RecordCodecError, so that the record holding the map
    // does not decode at all rather than decode without the items after it.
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
                if (!emplace(std::move(key), std::move(value)).second) {
                    throw RecordCodecError("an item with the same key has already been added");
                }
            }
            ReadMoreXML(current);
        } catch (const std::exception& error) {
            DevLog::LogError(std::string("[SDIC] Read Exception ") + error.what());
            throw RecordCodecError(std::string("a map item does not read: ") + error.what());
        }
    }

    // Writes the items into the element the writer has started. Writing is all or nothing: a value that
    // cannot be written is logged and raises RecordCodecError, so that the encoding fails as a whole
    // instead of giving a map without the items after it.
    virtual void WriteXml(RecordXmlWriter& writer) const {
        try {
            for (const auto& [key, value] : *this) {
                writer.WriteStartElement("item");
                writer.WriteStartElement("key");
                writer.WriteRecord(key);
                writer.WriteEndElement();
                writer.WriteStartElement("value");
                writer.WriteRecord(value);
                writer.WriteEndElement();
                writer.WriteEndElement();
            }
            WriteMoreXML(writer);
        } catch (const std::exception& error) {
            DevLog::LogError(std::string("[SDIC] Write Exception ") + error.what());
            throw RecordCodecError(std::string("a map item cannot be written: ") + error.what());
        }
    }

protected:
    // Content after the last item; `reader` stands on the first element after the items, or on nothing.
    virtual void ReadMoreXML(const RecordXmlReader& reader) { static_cast<void>(reader); }
    // Content after the last item, inside the map's element.
    virtual void WriteMoreXML(RecordXmlWriter& writer) const { static_cast<void>(writer); }

private:
    void CopyFrom(const SerializableDictionary& other) {
        for (const auto& [key, value] : other.entries) {
            emplace(key, value);
        }
    }

    Entries entries;
    // Each key once more, to its entry; list iterators stay valid while other entries come and go.
    std::unordered_map<TKey, iterator, Hash> index;
};

} // namespace floorbound
