/*
 * Parses XML bytes into pugixml documents, finds record elements in them, and converts whole
 * documents to and from the encoded Base64 form. Writing goes through XmlWriter, then compression,
 * encryption and Base64; reading undoes these layers in reverse. The remaining functions select
 * nodes by XPath and edit text or attribute values in place, reporting through their result
 * whether something was changed. A malformed path gives an empty answer instead of an exception.
 */
#include "game/persistence/XmlUtility.h"

#include "engine/core/DevLog.h"
#include "game/persistence/AESEncryptor.h"
#include "game/persistence/RecordCodecError.h"
#include "game/persistence/SerializationExtensions.h"
#include "game/persistence/ZipUtility.h"

#include <exception>

namespace floorbound::XmlUtility {

namespace {

// Whitespace-only text is kept when it is an element's only content, so a string of spaces reads back;
// whitespace between elements is dropped. Comments are kept for the document utilities; records skip them.
constexpr unsigned parseOptions =
    pugi::parse_default | pugi::parse_fragment | pugi::parse_ws_pcdata_single | pugi::parse_comments;

// The nearest "xmlns" decides, searching from the element outwards: inside <a xmlns="x"><b
// xmlns=""><c/></b></a>, c is in no namespace although a is. Without a declaration the answer is
// true.
bool InEmptyNamespace(pugi::xml_node element) {
    for (pugi::xml_node scope = element; scope; scope = scope.parent()) {
        if (const pugi::xml_attribute declaration = scope.attribute("xmlns")) {
            return *declaration.value() == '\0';
        }
    }
    return true;
}

// Copies a node and its subtree to the writer, one level of recursion per level of nesting.
// Attributes go out before children because they belong to the start tag. CDATA passes through
// WriteString like plain text, so it is not kept as a separate kind of node.
void WriteNode(XmlWriter& writer, const pugi::xml_node& node) {
    switch (node.type()) {
    case pugi::node_element:
        writer.WriteStartElement(node.name());
        for (const pugi::xml_attribute attribute : node.attributes()) {
            writer.WriteAttributeString(attribute.name(), attribute.value());
        }
        for (const pugi::xml_node child : node.children()) {
            WriteNode(writer, child);
        }
        writer.WriteEndElement();
        break;
    case pugi::node_pcdata:
    case pugi::node_cdata:
        writer.WriteString(node.value());
        break;
    case pugi::node_comment:
        writer.WriteComment(node.value());
        break;
    default:
        break; // declarations, document types and processing instructions are not written
    }
}

} // namespace

pugi::xml_document CreateXmlReader(std::span<const std::uint8_t> stream) {
    pugi::xml_document document;
    // load_buffer copies the bytes, so the document may outlive `stream`. Because fragments are
    // accepted, success does not promise a root element; whoever needs one has to look for it.
    const pugi::xml_parse_result result =
        document.load_buffer(stream.data(), stream.size(), parseOptions, pugi::encoding_auto);
    if (!result) {
        throw RecordCodecError(std::string("XML is not well-formed: ") + result.description());
    }
    return document;
}

// Walks the tree below `root` in document order and returns the first match, or a null node.
// `root` itself is not tested.
pugi::xml_node FindRecordElement(const pugi::xml_node& root, std::string_view name) {
    // Iterative, so that deeply nested input cannot exhaust the stack.
    pugi::xml_node node = root.first_child();
    while (node) {
        if (node.type() == pugi::node_element && name == node.name() && InEmptyNamespace(node)) {
            return node;
        }
        if (const pugi::xml_node child = node.first_child()) {
            node = child;
            continue;
        }
        // After a leaf, climbs until an ancestor has a next sibling. For a root holding a(b) and
        // c, the walk visits a and b, climbs back to a and moves on to c. The check for `root`
        // must come before next_sibling, or the walk could leave the subtree.
        while (node != root && !node.next_sibling()) {
            node = node.parent();
        }
        if (node == root) {
            break;
        }
        node = node.next_sibling();
    }
    return {};
}

std::optional<pugi::xml_document> XMLFromBase64(std::string_view text, bool compressed,
                                                const CipherKey* key) {
    if (text.empty()) {
        return std::nullopt;
    }
    // Stands outside the try, so text that is not Base64 raises RecordCodecError to the caller,
    // while a failure to decrypt, decompress or parse gives no document.
    const Bytes bytes = SerializationExtensions::FromStringBase64(text);
    try {
        const Bytes plain = AESEncryptor::Decrypt(bytes, key);
        Bytes xml;
        ZipUtility::HandleDecompression(compressed, plain, xml);
        return CreateXmlReader(xml);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<std::string> XMLToBase64Array(const pugi::xml_document& document, bool compress,
                                            const CipherKey* key) {
    try {
        std::string xml;
        XmlWriter writer(xml, XML_SETTINGS);
        for (const pugi::xml_node child : document.children()) {
            WriteNode(writer, child);
        }
        Bytes work(xml.begin(), xml.end());
        // Compression has to precede encryption: XMLFromBase64 decrypts first, and encrypted bytes
        // hardly compress.
        ZipUtility::HandeCompression(compress, work);
        AESEncryptor::EncryptStream(work, key);
        return SerializationExtensions::ToStringBase64(work);
    } catch (const std::exception& error) {
        DevLog::LogError(std::string("Error on Serialization: ") + error.what());
        return std::nullopt;
    }
}

// No set means the path is not a valid node query; a valid path that matches nothing gives an
// empty set.
std::optional<pugi::xpath_node_set> FindNodes(const pugi::xml_node& document, const std::string& path) {
    try {
        return document.select_nodes(path.c_str());
    } catch (const pugi::xpath_exception&) {
        return std::nullopt;
    }
}

// A null result covers both a bad path and a path without a match.
pugi::xpath_node FindNode(const pugi::xml_node& document, const std::string& path) {
    try {
        return document.select_node(path.c_str());
    } catch (const pugi::xpath_exception&) {
        return {};
    }
}

// Fills in a value only where there is none: an attribute that already has text, or a node with
// children, is left alone and gives false. The attribute is tried first because an XPath result
// that holds an attribute has a null node().
bool ChangeNode(const pugi::xml_node& document, const std::string& path, std::string_view text) {
    const pugi::xpath_node found = FindNode(document, path);
    if (pugi::xml_attribute attribute = found.attribute()) {
        if (*attribute.value() != '\0') {
            return false;
        }
        return attribute.set_value(std::string(text).c_str());
    }
    pugi::xml_node node = found.node();
    if (!node || node.first_child()) {
        return false;
    }
    if (node.type() != pugi::node_element) {
        return node.set_value(std::string(text).c_str());
    }
    // Empty text adds no child and still counts as success; "5" turns <a/> into <a>5</a>.
    if (!text.empty()) {
        node.append_child(pugi::node_pcdata).set_value(std::string(text).c_str());
    }
    return true;
}

// `xNode` is used both as the last path step and as a literal name prefix, so it has to be a plain
// name: "item[1]" would select an element whose name "item" then fails the prefix test.
bool ReplaceAttributeValue(const pugi::xml_node& document, const std::string& xPath, const std::string& xNode,
                           std::string_view attribute, std::string_view findReplace,
                           std::string_view newValue) {
    const std::optional<pugi::xpath_node_set> selection = FindNodes(document, xPath + "/" + xNode);
    if (!selection) {
        return false;
    }
    bool changed = false;
    for (const pugi::xpath_node& selected : *selection) {
        const pugi::xml_node node = selected.node();
        if (node && std::string_view(node.name()).starts_with(xNode)) {
            // The call stands left of the || so that it runs for every selected node; the other
            // way round, the first change would stop further replacements.
            changed = ReplaceValueInAttribute(node, attribute, findReplace, newValue) || changed;
        }
    }
    return changed;
}

// The signature is matched as a prefix, but the whole value is replaced: with signature "old" and
// new value "new", "old-7" becomes "new". An empty signature matches every value of the named
// attribute.
bool ReplaceValueInAttribute(pugi::xml_node node, std::string_view attributeName,
                             std::string_view replaceSignature, std::string_view newValue) {
    bool changed = false;
    const std::string value(newValue);
    for (pugi::xml_attribute attribute : node.attributes()) {
        if (attributeName == attribute.name() &&
            std::string_view(attribute.value()).starts_with(replaceSignature)) {
            attribute.set_value(value.c_str());
            changed = true;
        }
    }
    return changed;
}

} // namespace floorbound::XmlUtility
