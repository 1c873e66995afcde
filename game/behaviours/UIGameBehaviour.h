#pragma once

#include "game/behaviours/GameBehaviour.h"

namespace floorbound {

class UIController;

// Base of the interface components; marks them as such.
class UIGameBehaviour : public GameBehaviour {
public:
    // Every interface component implements it as doing nothing; nothing calls it.
    virtual void SelfAssign(UIController& controller) = 0;
};

} // namespace floorbound
