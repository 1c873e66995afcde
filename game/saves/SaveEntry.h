#pragma once

#include "game/saves/SaveDevices.h"

#include <string>

namespace floorbound {

// One store key that a snapshot copies.
struct SaveEntry {
    SaveDevices device = SaveDevices::Preferences;
    std::string key;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("device", device);
        visit("key", key);
    }
};

} // namespace floorbound
