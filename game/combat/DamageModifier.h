#pragma once

#include "game/combat/Modifier.h"
#include "game/combat/WholeDamage.h"

#include <string_view>

namespace floorbound {

// Raises the shot's damage by damageIncreasePerLevel percent per level of the damage it has so far.
class DamageModifier : public Modifier {
public:
    // Percent per level.
    int damageIncreasePerLevel = 10;

    template <class Visitor> void Fields(Visitor& visit) {
        Modifier::Fields(visit);
        visit("damageIncreasePerLevel", damageIncreasePerLevel);
    }

    DamageModifier() = default;
    // The id is always the type name; the argument is accepted for authored definitions that give one.
    explicit DamageModifier(std::string_view /*modifierId*/) {}

    std::string_view ModifierId() const override { return "DamageModifier"; }

    void OnCreate(Projectile& projectile) override {
        projectile.damage += FloorDamage(static_cast<float>(damageIncreasePerLevel) / 100.0f *
                                         static_cast<float>(Level()) * static_cast<float>(projectile.damage));
    }
};

} // namespace floorbound
