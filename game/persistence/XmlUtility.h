#pragma once

#include "game/persistence/Bytes.h"
#include "game/persistence/CipherKey.h"
#include "game/persistence/RecordTypes.h"
#include "game/persistence/RecordXmlReader.h"
#include "game/persistence/RecordXmlWriter.h"
#include "game/persistence/XmlWriter.h"

#include <pugixml.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace floorbound {

// Record XML in and out, and a few document utilities for tools (no game flow depends on those).
namespace XmlUtility {

// The layout of every record and document written: byte-order mark, no declaration, a tab per level,
// LF line breaks, each attribute on its own line.
inline constexpr XmlWriterSettings XML_SETTINGS{true, "\t", "\n", true};

// Appends the record XML of `obj` to `stream`, byte-order mark first; raises RecordCodecError when a
// value cannot be written.
template <class Record> void ObjectToXMLStream(const Record& obj, Bytes& stream) {
    std::string xml;
    XmlWriter xmlWriter(xml, XML_SETTINGS);
    RecordXmlWriter(xmlWriter).WriteRecord(obj);
    stream.insert(stream.end(), xml.begin(), xml.end());
}

// Parses XML that may be a fragment (several top-level nodes, no declaration); raises RecordCodecError
// when it is not well-formed.
pugi::xml_document CreateXmlReader(std::span<const std::uint8_t> stream);

// The first element in document order that has this name and is in no namespace, or a null node.
pugi::xml_node FindRecordElement(const pugi::xml_node& root, std::string_view name);

// Reads `result` from the first element named by its root name, looking inside other elements too.
// False, with `result` untouched, when there is none; raises RecordCodecError when it does not read.
template <class Record> bool DeserializeXML(Record& result, const pugi::xml_document& reader) {
    const pugi::xml_node element = FindRecordElement(reader, RecordRootName<Record>());
    if (!element) {
        return false;
    }
    RecordXmlReader(element).ReadContent(result);
    return true;
}

template <class Record> bool DeserializeXML(Record& result, std::span<const std::uint8_t> stream) {
    return DeserializeXML(result, CreateXmlReader(stream));
}

// Empty text gives no document. Text that is not Base64 raises RecordCodecError; any later failure
// (cipher, compression, XML) gives no document.
std::optional<pugi::xml_document> XMLFromBase64(std::string_view text, bool compressed, const CipherKey* key);
// The document's content in the record layout, compressed and encrypted as asked, as Base64. No text
// when it fails; the failure is logged.
std::optional<std::string> XMLToBase64Array(const pugi::xml_document& document, bool compress,
                                            const CipherKey* key);

// XPath selection of all nodes; no set when the expression is invalid.
std::optional<pugi::xpath_node_set> FindNodes(const pugi::xml_node& document, const std::string& path);
// XPath selection of the first node; a null node when there is none or the expression is invalid.
pugi::xpath_node FindNode(const pugi::xml_node& document, const std::string& path);
// Sets the text of the node at `path` only when it has no child nodes; false otherwise.
bool ChangeNode(const pugi::xml_node& document, const std::string& path, std::string_view text);
// Under `xPath` + "/" + `xNode`, for each node whose name starts with `xNode`, ReplaceValueInAttribute;
// true when any attribute changed.
bool ReplaceAttributeValue(const pugi::xml_node& document, const std::string& xPath, const std::string& xNode,
                           std::string_view attribute, std::string_view findReplace,
                           std::string_view newValue);
// Every attribute named `attributeName` whose value starts with `replaceSignature` gets `newValue`; true
// when any changed.
bool ReplaceValueInAttribute(pugi::xml_node node, std::string_view attributeName,
                             std::string_view replaceSignature, std::string_view newValue);

} // namespace XmlUtility

} // namespace floorbound
