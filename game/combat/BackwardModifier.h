#pragma once

#include "game/combat/ModifierDirections.h"
#include "game/combat/StackModifier.h"

#include <string_view>

namespace floorbound {

// Adds level parallel projectiles flying away from the target.
class BackwardModifier : public StackModifier {
public:
    template <class Visitor> void Fields(Visitor& visit) { StackModifier::Fields(visit); }

    BackwardModifier() = default;
    // The id is always the type name; the argument is accepted for authored definitions that give one.
    explicit BackwardModifier(std::string_view /*modifierId*/) {}

    std::string_view ModifierId() const override { return "BackwardModifier"; }

    void OnBeforeFire(Projectile& projectile, const NewProjectileCallback& newProjectile) override {
        Projectile backward(projectile);
        backward.direction = TurnedAboutVertical(projectile.direction, -180);
        StackProjectiles(backward, newProjectile, 0);
        newProjectile(backward);
    }
};

} // namespace floorbound
