#pragma once

#include "engine/scene/Component.h"

namespace floorbound {

// Starts the game-analytics client of the analytics on the same object when that object is created;
// a client already started is left alone.
class AutoGA : public Component {
public:
    template <class Visitor> void Fields(Visitor&) {}

    void Awake() override;
};

} // namespace floorbound
