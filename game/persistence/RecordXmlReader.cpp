/*
 * Moves over a parsed XML tree and extracts names, attributes and text for the record-reading
 * templates. Child and sibling steps pass through one filter that skips everything but elements,
 * so callers can loop until a reader stands on nothing.
 */
#include "game/persistence/RecordXmlReader.h"

namespace floorbound {

namespace {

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
            // The view points into the document. An attribute that is present but empty gives an
            // empty view, not nullopt.
            return std::string_view(attribute.value());
        }
    }
    return std::nullopt;
}

std::string RecordXmlReader::Text() const {
    // Text may be split over several nodes, as around a CDATA section, so the pieces are joined in
    // order.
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
    return text;
}

} // namespace floorbound
