#pragma once

#include "game/combat/Modifier.h"

#include <string_view>

namespace floorbound {

// Raises the shot's critical chance by criticalHitChancePerLevel per level.
class CriticalChanceModifier : public Modifier {
public:
    float criticalHitChancePerLevel = 0.05f;

    template <class Visitor> void Fields(Visitor& visit) {
        Modifier::Fields(visit);
        visit("criticalHitChancePerLevel", criticalHitChancePerLevel);
    }

    CriticalChanceModifier() = default;
    // The id is always the type name; the argument is accepted for authored definitions that give one.
    explicit CriticalChanceModifier(std::string_view /*modifierId*/) {}

    std::string_view ModifierId() const override { return "CriticalChanceModifier"; }

    void OnCreate(Projectile& projectile) override {
        projectile.critChance += criticalHitChancePerLevel * static_cast<float>(Level());
    }
};

} // namespace floorbound
