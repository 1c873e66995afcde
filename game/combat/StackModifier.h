#pragma once

#include "game/combat/Modifier.h"

namespace floorbound {

// Base of the modifiers that fire parallel projectiles side by side.
class StackModifier : public Modifier {
public:
    // Sideways spacing between parallel projectiles, in world units.
    float projectileOffset = 0.4f;

    template <class Visitor> void Fields(Visitor& visit) {
        Modifier::Fields(visit);
        visit("projectileOffset", projectileOffset);
    }

    // Makes `main` one of baseLevel + level parallel projectiles: launches the copies through
    // `newProjectile` and, for an even count, moves `main` half a spacing aside so the row stays centred
    // on the flight line.
    void StackProjectiles(Projectile& main, const NewProjectileCallback& newProjectile, int baseLevel) const;
};

} // namespace floorbound
