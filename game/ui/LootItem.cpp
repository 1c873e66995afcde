/*
 * Writes the given text into the loot label when one is set.
 */
#include "game/ui/LootItem.h"

#include "engine/ui/Label.h"

namespace floorbound {

void LootItem::Setup(const std::string& text) {
    if (lootAmount) {
        lootAmount->text = text;
    }
}

} // namespace floorbound
