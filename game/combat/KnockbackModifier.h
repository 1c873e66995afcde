#pragma once

#include "game/combat/Modifier.h"

#include <string_view>

namespace floorbound {

// Raises the shot's knockback by knockbackIncreasePerLevel per level.
class KnockbackModifier : public Modifier {
public:
    float knockbackIncreasePerLevel = 0.1f;

    template <class Visitor> void Fields(Visitor& visit) {
        Modifier::Fields(visit);
        visit("knockbackIncreasePerLevel", knockbackIncreasePerLevel);
    }

    KnockbackModifier() = default;
    // The id is always the type name; the argument is accepted for authored definitions that give one.
    explicit KnockbackModifier(std::string_view /*modifierId*/) {}

    std::string_view ModifierId() const override { return "KnockbackModifier"; }

    void OnCreate(Projectile& projectile) override {
        projectile.knockBack += knockbackIncreasePerLevel * static_cast<float>(Level());
    }
};

} // namespace floorbound
