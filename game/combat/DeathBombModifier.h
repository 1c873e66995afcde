#pragma once

#include "game/combat/ProcBasedModifier.h"
#include "game/effects/PizzazzOnEvent.h"

#include <string_view>

namespace floorbound {

// A hit about to kill an enemy (by its plain damage, critical rolls not counted) may blow it up,
// damaging the enemies around it. Never on a boss.
class DeathBombModifier : public ProcBasedModifier {
public:
    float explosionRadius = 10;
    // Explosion damage per point of the shot's damage.
    float damageMultiplier = 1;
    PizzazzOnEvent explosionEffects;

    template <class Visitor> void Fields(Visitor& visit) {
        ProcBasedModifier::Fields(visit);
        visit("explosionRadius", explosionRadius);
        visit("damageMultiplier", damageMultiplier);
        visit("explosionEffects", explosionEffects);
    }

    // The damage of the last shot made, as the modifiers before this one left it.
    int currentDamage = 0;

    DeathBombModifier() = default;
    // The id is always the type name; the argument is accepted for authored definitions that give one.
    explicit DeathBombModifier(std::string_view /*modifierId*/) {}

    std::string_view ModifierId() const override { return "DeathBombModifier"; }

    void OnCreate(Projectile& projectile) override { currentDamage = projectile.damage; }
    void OnHit(Enemy& enemy) override;
};

} // namespace floorbound
