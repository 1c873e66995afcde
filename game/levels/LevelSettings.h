#pragma once

#include "engine/content/FieldRules.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/levels/Gateway.h"

namespace floorbound {

// On the root of every room template: when the room may come and where it is left.
class LevelSettings : public Component {
public:
    // An ordinary room is chosen only from this level number on.
    int minimumLevelRequirement = 0;
    Ref<Gateway> gateway;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("minimumLevelRequirement", minimumLevelRequirement);
        visit("gateway", gateway, Required());
    }
};

} // namespace floorbound
