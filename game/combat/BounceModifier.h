#pragma once

#include "game/combat/Modifier.h"

#include <string_view>

namespace floorbound {

// Shots survive level × bouncesPerLevel wall contacts, replacing the authored count.
class BounceModifier : public Modifier {
public:
    int bouncesPerLevel = 1;

    template <class Visitor> void Fields(Visitor& visit) {
        Modifier::Fields(visit);
        visit("bouncesPerLevel", bouncesPerLevel);
    }

    BounceModifier() = default;
    // The id is always the type name; the argument is accepted for authored definitions that give one.
    explicit BounceModifier(std::string_view /*modifierId*/) {}

    std::string_view ModifierId() const override { return "BounceModifier"; }

    void OnCreate(Projectile& projectile) override { projectile.bounces = Level() * bouncesPerLevel; }
};

} // namespace floorbound
