#pragma once

#include "game/saves/SaveEntry.h"

#include <string_view>
#include <vector>

namespace floorbound {

// The store keys a snapshot copies, in order; each key belongs to the store of its first entry.
struct SaveSlotEntries {
    std::vector<SaveEntry> entries;

    template <class Visitor> void Fields(Visitor& visit) { visit("entries", entries); }

    // The device of the first entry with that key, or -1.
    int FindDeviceID(std::string_view key) const;
};

} // namespace floorbound
