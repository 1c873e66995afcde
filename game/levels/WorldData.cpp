/*
 * Classifies level numbers as boss or treasure levels; one number can be both.
 */
#include "game/levels/WorldData.h"

#include <algorithm>

namespace floorbound {

bool WorldData::IsBossLevel(int level) const {
    // The zero test must precede the modulo, which would otherwise divide by zero.
    return bossInterval != 0 && level > 1 && level % bossInterval == 0;
}

bool WorldData::IsTreasureLevel(int level) const {
    return std::find(treasureRooms.begin(), treasureRooms.end(), level) != treasureRooms.end();
}

} // namespace floorbound
