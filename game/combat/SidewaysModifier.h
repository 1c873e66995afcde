#pragma once

#include "game/combat/ModifierDirections.h"
#include "game/combat/StackModifier.h"

#include <string_view>

namespace floorbound {

// Adds level parallel projectiles to each side of the shot.
class SidewaysModifier : public StackModifier {
public:
    template <class Visitor> void Fields(Visitor& visit) { StackModifier::Fields(visit); }

    SidewaysModifier() = default;
    // The id is always the type name; the argument is accepted for authored definitions that give one.
    explicit SidewaysModifier(std::string_view /*modifierId*/) {}

    std::string_view ModifierId() const override { return "SidewaysModifier"; }

    void OnBeforeFire(Projectile& projectile, const NewProjectileCallback& newProjectile) override {
        for (const float degrees : {-90.0f, 90.0f}) {
            Projectile sideways(projectile);
            sideways.direction = TurnedAboutVertical(projectile.direction, degrees);
            StackProjectiles(sideways, newProjectile, 0);
            newProjectile(sideways);
        }
    }
};

} // namespace floorbound
