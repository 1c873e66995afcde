#pragma once

#include "game/combat/Modifier.h"
#include "game/combat/ModifierDirections.h"

#include <string_view>

namespace floorbound {

// Adds pairs of projectiles fanned out evenly within maxAngle to either side of the shot.
class DiagonalModifier : public Modifier {
public:
    // Degrees.
    float maxAngle = 60;

    template <class Visitor> void Fields(Visitor& visit) {
        Modifier::Fields(visit);
        visit("maxAngle", maxAngle);
    }

    DiagonalModifier() = default;
    // The id is always the type name; the argument is accepted for authored definitions that give one.
    explicit DiagonalModifier(std::string_view /*modifierId*/) {}

    std::string_view ModifierId() const override { return "DiagonalModifier"; }

    void OnBeforeFire(Projectile& projectile, const NewProjectileCallback& newProjectile) override {
        const int level = Level();
        const float step = maxAngle / static_cast<float>(level + 1);
        for (int index = 1; index <= level; ++index) {
            for (const float sign : {-1.0f, 1.0f}) {
                Projectile diagonal(projectile);
                diagonal.direction = TurnedAboutVertical(projectile.direction, sign * step * index);
                newProjectile(diagonal);
            }
        }
    }
};

} // namespace floorbound
