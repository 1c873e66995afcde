/*
 * ShownStoredValue tries a value as a Base64 record through RecordXmlOf and, if that yields XML,
 * reprints it compactly; other text is kept. Both paths end in OneLine, so a value takes one line
 * in a listing.
 */
#include "game/debug/StoredValueText.h"

#include "game/persistence/RecordCodecError.h"
#include "game/persistence/SerializationExtensions.h"
#include "game/persistence/XmlUtility.h"

#include <pugixml.hpp>

#include <sstream>

namespace floorbound {

namespace {
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
} // namespace

std::string OneLine(std::string_view text) {
    std::string line;
    for (const char character : text) {
        switch (character) {
        // Escaping the backslash itself keeps a typed backslash and n apart from a real line
        // break: the first gets two backslashes, the second one.
        case '\\':
            line += "\\\\";
            break;
        case '\n':
            line += "\\n";
            break;
        case '\r':
            line += "\\r";
            break;
        case '\t':
            line += "\\t";
            break;
        default:
            line += character;
        }
    }
    return line;
}

std::optional<std::string> RecordXmlOf(std::string_view text) {
    try {
        const Bytes bytes = SerializationExtensions::FromStringBase64(text);
        const std::string xml(bytes.begin(), bytes.end());
        // The reader is dropped; the call is there so that a RecordCodecError from it, as from the
        // Base64 step, ends in nullopt.
        static_cast<void>(XmlUtility::CreateXmlReader(bytes));
        if (!xml.starts_with(std::string(byteOrderMark) + "<")) {
            return std::nullopt;
        }
        return xml;
    } catch (const RecordCodecError&) {
        return std::nullopt;
    }
}

std::string ShownStoredValue(std::string_view value) {
    const std::optional<std::string> xml = RecordXmlOf(value);
    if (!xml) {
        return OneLine(value);
    }
    pugi::xml_document document;
    document.load_buffer(xml->data(), xml->size());
    std::ostringstream compact;
    // Raw format leaves out indentation and line breaks between elements; those inside text values
    // are left for OneLine.
    document.print(compact, "", pugi::format_raw | pugi::format_no_declaration);
    return OneLine(compact.str());
}

} // namespace floorbound
