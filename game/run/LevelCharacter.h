#pragma once

#include "game/behaviours/GameBehaviour.h"
#include "game/numbers/BigValue.h"

#include <glm/glm.hpp>

#include <string>

namespace floorbound {

// What rooms and enemies ask of the player character: whether it lives (a room is cleared only while it
// does), the multiplier on the coins it earns, damage from enemies and healing from health packs. The
// character component implements it; the base takes no damage and heals nothing.
class LevelCharacter : public GameBehaviour {
public:
    virtual bool IsAlive() const = 0;
    virtual BigValue GetCurrencyMultiplier() const { return BigValue(1); }
    // `hitBy` names what dealt the blow (an enemy's object name), `onLayer` is that object's physics
    // layer and `hitPosition` its position.
    virtual void DoDamage(const std::string& /*hitBy*/, int /*onLayer*/, glm::vec3 /*hitPosition*/,
                          int /*damage*/) {}
    // Restores `fraction` of the maximum health (1 is full).
    virtual void Heal(float /*fraction*/) {}
};

} // namespace floorbound
