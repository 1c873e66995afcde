#pragma once

#include "game/combat/Modifier.h"

#include <string_view>

namespace floorbound {

// Raises the shot's critical multiplier by criticalMultiplierPerLevel per level.
class CriticalMultiplierModifier : public Modifier {
public:
    float criticalMultiplierPerLevel = 1;

    template <class Visitor> void Fields(Visitor& visit) {
        Modifier::Fields(visit);
        visit("criticalMultiplierPerLevel", criticalMultiplierPerLevel);
    }

    CriticalMultiplierModifier() = default;
    // The id is always the type name; the argument is accepted for authored definitions that give one.
    explicit CriticalMultiplierModifier(std::string_view /*modifierId*/) {}

    std::string_view ModifierId() const override { return "CriticalMultiplierModifier"; }

    void OnCreate(Projectile& projectile) override {
        projectile.critMultiplier += criticalMultiplierPerLevel * static_cast<float>(Level());
    }
};

} // namespace floorbound
