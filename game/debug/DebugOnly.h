#pragma once

#include "engine/scene/Component.h"

namespace floorbound {

// Marks an object as a development tool: where development tools are not allowed (a release build run
// without --cheats) its object is removed as it is created; otherwise it says in the engine log that
// it is there, so that debug objects left in a build are noticed.
class DebugOnly : public Component {
public:
    template <class Visitor> void Fields(Visitor&) {}

    void Awake() override;
};

} // namespace floorbound
