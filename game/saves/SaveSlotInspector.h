#pragma once

#include <string>

namespace floorbound {

// One listed snapshot.
struct SaveSlotInspector {
    int slotID = 0;
    // The snapshot's note.
    std::string saveInfo;
    std::string filename;
};

} // namespace floorbound
