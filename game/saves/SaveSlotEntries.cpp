/*
 * Scans the entries front to back, so a duplicated key resolves to its earliest entry.
 */
#include "game/saves/SaveSlotEntries.h"

namespace floorbound {

int SaveSlotEntries::FindDeviceID(std::string_view key) const {
    for (const SaveEntry& entry : entries) {
        if (entry.key == key) {
            return static_cast<int>(entry.device);
        }
    }
    return -1;
}

} // namespace floorbound
