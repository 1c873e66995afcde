#include "game/persistence/SlotData.h"

#include "engine/core/DevLog.h"

namespace floorbound {

void SlotData::ReadMoreXML(const RecordXmlReader& reader) {
    if (!reader.IsElement("info")) {
        // Every item has been read: a snapshot without its note loses nothing but the note.
        DevLog::LogError("[SDIC] Read Exception expected <info> after the items");
        return;
    }
    note = reader.Text();
}

void SlotData::WriteMoreXML(RecordXmlWriter& writer) const {
    writer.WriteStartElement("info");
    writer.WriteString(note);
    writer.WriteEndElement();
}

} // namespace floorbound
