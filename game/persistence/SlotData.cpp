/*
 * Stores the note as an "info" element behind the map's items; when it is absent, the exception
 * ends in the base ReadXml, which logs it.
 */
#include "game/persistence/SlotData.h"

#include "game/persistence/RecordCodecError.h"

namespace floorbound {

void SlotData::ReadMoreXML(const RecordXmlReader& reader) {
    if (!reader.IsElement("info")) {
        throw RecordCodecError("expected <info> after the items");
    }
    note = reader.Text();
}

void SlotData::WriteMoreXML(RecordXmlWriter& writer) const {
    writer.WriteStartElement("info");
    writer.WriteString(note);
    writer.WriteEndElement();
}

} // namespace floorbound
