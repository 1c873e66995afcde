#pragma once

#include "game/persistence/SerializableDictionary.h"

#include <string>
#include <string_view>

namespace floorbound {

// A save-slot snapshot: store key to stored text, with a free-text note. Written as the map's items
// under the root "SlotData", followed by one "info" element holding the note.
class SlotData : public SerializableDictionary<std::string, std::string> {
public:
    static constexpr std::string_view RecordName = "SlotData";

    std::string note;
    // The snapshot file's name; never stored in the file.
    std::string filename;

protected:
    // The note, which must follow the items; a snapshot without it reads with its items and an empty
    // note, and the read error is logged.
    void ReadMoreXML(const RecordXmlReader& reader) override;
    void WriteMoreXML(RecordXmlWriter& writer) const override;
};

} // namespace floorbound
