#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Label.h"

#include <string>

namespace floorbound {

// One line of the game-over screen's loot row: an amount collected in the run.
class LootItem : public Component {
public:
    Ref<Label> lootAmount;

    template <class Visitor> void Fields(Visitor& visit) { visit("lootAmount", lootAmount); }

    void Setup(const std::string& text);
};

} // namespace floorbound
