/*
 * Appends XML text straight to the caller's string, with a stack of open elements deciding how
 * each new piece is laid out. A start tag stays unclosed after it is begun, so attributes can
 * follow; the first child, comment or non-empty text closes it, and an end call that finds it
 * still open uses the short form. Calls must nest: start, attributes, content, end. Mark and
 * Rollback work on the same string and stack, so a caller can drop a partly written element.
 */
#include "game/persistence/XmlWriter.h"

#include "game/persistence/RecordCodecError.h"

#include <cassert>
#include <cstdio>

namespace floorbound {

namespace {

// Characters XML 1.0 cannot hold at all, even as character references.
bool IsForbiddenCharacter(char character) {
    // Without the cast, bytes of multi-byte UTF-8 sequences would be negative where char is
    // signed: 0xC3 would read as -61, count as below 0x20 and be refused.
    const auto code = static_cast<unsigned char>(character);
    return code < 0x20 && character != '\t' && character != '\n' && character != '\r';
}

} // namespace

XmlWriter::XmlWriter(std::string& outputText, const XmlWriterSettings& writerSettings)
    : output(outputText), settings(writerSettings) {
    if (settings.byteOrderMark) {
        output += "\xEF\xBB\xBF";
    }
}

// The tag is left without its ">" until CloseStartTag or WriteEndElement decides between ">" and "
// />".
void XmlWriter::WriteStartElement(std::string_view name) {
    BeginChildNode();
    output += '<';
    output += name;
    // Mixed state is inherited from the parent, so elements nested at any depth inside text add no
    // indentation that would read back as part of that text.
    const bool mixed = !openElements.empty() && openElements.back().mixed;
    openElements.push_back(OpenElement{std::string(name), true, false, mixed});
}

void XmlWriter::WriteAttributeString(std::string_view name, std::string_view value) {
    assert(!openElements.empty() && openElements.back().startTagOpen && "attribute after element content");
    if (settings.newLineOnAttributes) {
        // The element itself is already on the stack, so its size is one level deeper than the
        // tag: attributes of a top-level element get one indent.
        WriteIndent(openElements.size());
    } else {
        output += ' ';
    }
    output += name;
    output += "=\"";
    WriteEscaped(value, true);
    output += '"';
}

void XmlWriter::WriteString(std::string_view text) {
    if (text.empty()) {
        return;
    }
    // Text has no layout of its own, so this closes the tag directly instead of going through
    // BeginChildNode, which would put a line break before the text.
    CloseStartTag();
    if (!openElements.empty()) {
        openElements.back().mixed = true;
        openElements.back().hasChildNodes = true;
    }
    WriteEscaped(text, false);
}

void XmlWriter::WriteComment(std::string_view text) {
    BeginChildNode();
    output += "<!--";
    output += text;
    output += "-->";
}

void XmlWriter::WriteEndElement() {
    assert(!openElements.empty() && "end tag without an open element");
    const OpenElement element = std::move(openElements.back());
    openElements.pop_back();
    // Nothing has closed the start tag, so the element had no content; empty text counts as none,
    // because WriteString returns before touching the tag.
    if (element.startTagOpen) {
        output += " />";
        return;
    }
    if (element.hasChildNodes && !element.mixed) {
        // After the pop, the stack size equals the element's own depth, which lines the end tag up
        // with its start tag.
        WriteIndent(openElements.size());
    }
    output += "</";
    output += element.name;
    output += '>';
}

// The parent's flags are saved because writing a child changes them as well as the output.
XmlWriter::Checkpoint XmlWriter::Mark() const {
    Checkpoint checkpoint{output.size(), openElements.size(), false, false, wroteTopLevelNode};
    if (!openElements.empty()) {
        checkpoint.parentStartTagOpen = openElements.back().startTagOpen;
        checkpoint.parentHasChildNodes = openElements.back().hasChildNodes;
    }
    return checkpoint;
}

void XmlWriter::Rollback(const Checkpoint& checkpoint) {
    assert(checkpoint.depth <= openElements.size() && "rollback past a closed element");
    output.resize(checkpoint.outputSize);
    // Entries pushed since the mark are dropped; the assert ensures that the resize does not grow
    // the stack with unnamed elements.
    openElements.resize(checkpoint.depth);
    wroteTopLevelNode = checkpoint.wroteTopLevelNode;
    if (!openElements.empty()) {
        // Cutting the output may also remove the ">" that the first child added to its parent.
        // With the flag set back to open, the next child or end call writes the closing again.
        openElements.back().startTagOpen = checkpoint.parentStartTagOpen;
        openElements.back().hasChildNodes = checkpoint.parentHasChildNodes;
    }
}

void XmlWriter::CloseStartTag() {
    if (!openElements.empty() && openElements.back().startTagOpen) {
        output += '>';
        openElements.back().startTagOpen = false;
    }
}

void XmlWriter::BeginChildNode() {
    CloseStartTag();
    if (openElements.empty()) {
        // Top-level nodes after the first start on a new line; the first starts the output.
        if (wroteTopLevelNode) {
            output += settings.newLineChars;
        }
        wroteTopLevelNode = true;
        return;
    }
    OpenElement& parent = openElements.back();
    // Set for comments as well as elements, so a parent holding just a comment still gets its end
    // tag on a separate line.
    parent.hasChildNodes = true;
    if (!parent.mixed) {
        WriteIndent(openElements.size());
    }
}

void XmlWriter::WriteIndent(std::size_t level) {
    output += settings.newLineChars;
    for (std::size_t index = 0; index < level; ++index) {
        output += settings.indentChars;
    }
}

// Bytes are handled one at a time; those of multi-byte UTF-8 characters reach the default branch
// and are copied unchanged. When a character is refused, what was appended before it stays in the
// output.
void XmlWriter::WriteEscaped(std::string_view text, bool inAttribute) {
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char character = text[index];
        if (IsForbiddenCharacter(character)) {
            char message[64];
            std::snprintf(message, sizeof message, "character 0x%02X cannot be written in XML",
                          static_cast<unsigned>(static_cast<unsigned char>(character)));
            throw RecordCodecError(message);
        }
        switch (character) {
        case '&':
            output += "&amp;";
            break;
        case '<':
            output += "&lt;";
            break;
        case '>':
            output += "&gt;";
            break;
        case '"':
            if (inAttribute) {
                output += "&quot;";
            } else {
                output += character;
            }
            break;
        // Attribute values keep their whitespace only as character references.
        case '\t':
            if (inAttribute) {
                output += "&#x9;";
            } else {
                output += character;
            }
            break;
        case '\n':
            if (inAttribute) {
                output += "&#xA;";
            } else {
                // A parser turns line breaks in element text into LF, so the settings may choose
                // the break here without changing what is read back.
                output += settings.newLineChars;
            }
            break;
        case '\r':
            if (inAttribute) {
                output += "&#xD;";
            } else {
                // CR LF and a lone CR are both one line break.
                if (index + 1 < text.size() && text[index + 1] == '\n') {
                    // Skips the LF of the pair, so "a\r\nb" gives one break rather than two.
                    ++index;
                }
                output += settings.newLineChars;
            }
            break;
        default:
            output += character;
        }
    }
}

} // namespace floorbound
