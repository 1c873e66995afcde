#pragma once

#include "engine/core/Event.h"
#include "game/numbers/BigValue.h"

namespace floorbound {

class LevelCharacter;
class ParticleController;

// The level a pickup was dropped in, as the pickup sees it: who collects it, whether the room still
// holds enemies, when the room is cleared and where collected coins go.
class PickupLevel {
public:
    virtual ~PickupLevel() = default;
    // The character of the run; null while none lives.
    virtual LevelCharacter* Character() const = 0;
    // The living enemies of the room.
    virtual int ActiveEnemyCount() const = 0;
    // Raised when the room is cleared: true when the last enemy was killed, false when it had none.
    virtual Event<bool>& LevelCleared() = 0;
    // Credits coins collected to the run's total.
    virtual void CurrencyEarned(const BigValue& amount) = 0;
    // What plays the pickups' effect hooks; null when effects are not played.
    virtual ParticleController* Effects() const = 0;
};

} // namespace floorbound
