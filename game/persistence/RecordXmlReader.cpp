#include "game/persistence/RecordXmlReader.h"

namespace floorbound {

namespace {

// The characters the writer refuses (XML 1.0 cannot hold them); the parser lets them through as
// character references ("&#1;") or raw, so they are refused here, and what reads always writes again.
void RefuseUnwritableCharacters(std::string_view text, std::string_view where) {
    for (const char character : text) {
        const auto code = static_cast<unsigned char>(character);
        if (code < 0x20 && character != '\t' && character != '\n' && character != '\r') {
            throw RecordCodecError(std::string(where) + " holds a control character");
        }
    }
}

// A null node ends the loop and is returned, which gives the caller a reader on nothing.
pugi::xml_node NextElement(pugi::xml_node node) {
    while (node && node.type() != pugi::node_element) {
        node = node.next_sibling();
    }
    return node;
}

} // namespace

RecordXmlReader RecordXmlReader::FirstChildElement() const {
    return RecordXmlReader(NextElement(element.first_child()));
}

RecordXmlReader RecordXmlReader::NextSiblingElement() const {
    return RecordXmlReader(NextElement(element.next_sibling()));
}

RecordXmlReader RecordXmlReader::ChildElement(std::string_view name) const {
    for (RecordXmlReader child = FirstChildElement(); child; child = child.NextSiblingElement()) {
        if (child.Name() == name) {
            return child;
        }
    }
    return RecordXmlReader(pugi::xml_node());
}

std::optional<std::string_view> RecordXmlReader::Attribute(std::string_view name) const {
    for (const pugi::xml_attribute attribute : element.attributes()) {
        if (name == attribute.name()) {
            RefuseUnwritableCharacters(attribute.value(), "attribute " + std::string(name));
            return std::string_view(attribute.value());
        }
    }
    return std::nullopt;
}

std::string RecordXmlReader::Text() const {
    std::string text;
    for (const pugi::xml_node child : element.children()) {
        switch (child.type()) {
        case pugi::node_pcdata:
        case pugi::node_cdata:
            text += child.value();
            break;
        case pugi::node_element:
            throw RecordCodecError("element <" + std::string(Name()) + "> holds elements where text belongs");
        default:
            break;
        }
    }
    RefuseUnwritableCharacters(text, "element <" + std::string(Name()) + ">");
    return text;
}

} // namespace floorbound
