#pragma once

#include "game/core/GameBehaviour.h"
#include "game/numbers/BigValue.h"

namespace floorbound {

// What a room asks of the player character: whether it lives (a room is cleared only while it does)
// and the multiplier on the coins it earns. The character component implements it.
class LevelCharacter : public GameBehaviour {
public:
    virtual bool IsAlive() const = 0;
    virtual BigValue GetCurrencyMultiplier() const { return BigValue(1); }
};

} // namespace floorbound
