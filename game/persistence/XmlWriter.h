#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace floorbound {

// How XML text is laid out. Stored files depend on it, so there is one shared instance
// (XmlUtility::XML_SETTINGS).
struct XmlWriterSettings {
    bool byteOrderMark;           // UTF-8 byte-order mark at the start of the output
    std::string_view indentChars; // once per nesting level
    std::string_view newLineChars;
    bool newLineOnAttributes; // each attribute on its own line, one level deeper than its element
};

// Writes indented UTF-8 XML without a declaration or namespaces. An element with child elements has
// each child on its own line and its end tag on a line of its own; an element holding only text stays
// on one line; an element with no content is written short, as "<name />". Once an element holds text,
// nothing inside it is indented, so the text reads back unchanged.
class XmlWriter {
public:
    // Appends to `output`, which must outlive the writer; writes the byte-order mark when asked.
    XmlWriter(std::string& output, const XmlWriterSettings& settings);

    void WriteStartElement(std::string_view name);
    // Only between WriteStartElement and the element's first content.
    void WriteAttributeString(std::string_view name, std::string_view value);
    // Escapes "&", "<" and ">"; line breaks become the settings' line break. Empty text writes nothing.
    void WriteString(std::string_view text);
    void WriteComment(std::string_view text);
    void WriteEndElement();

    // A point to return to: Rollback removes everything written after it.
    struct Checkpoint {
        std::size_t outputSize;
        std::size_t depth;
        bool parentStartTagOpen;
        bool parentHasChildNodes;
        bool wroteTopLevelNode;
    };
    Checkpoint Mark() const;
    // Only while the elements open at `checkpoint` are still open.
    void Rollback(const Checkpoint& checkpoint);

private:
    struct OpenElement {
        std::string name;
        bool startTagOpen = true;
        bool hasChildNodes = false;
        bool mixed = false; // holds text: its content is not indented
    };

    void CloseStartTag();
    void BeginChildNode();
    void WriteIndent(std::size_t level);
    void WriteEscaped(std::string_view text, bool inAttribute);

    std::string& output;
    const XmlWriterSettings& settings;
    std::vector<OpenElement> openElements;
    bool wroteTopLevelNode = false;
};

} // namespace floorbound
