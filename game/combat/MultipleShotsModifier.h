#pragma once

#include "game/combat/Modifier.h"

#include <string_view>

namespace floorbound {

// Each shot starts a burst of level × extraShotsPerLevel extra shots.
class MultipleShotsModifier : public Modifier {
public:
    int extraShotsPerLevel = 1;

    template <class Visitor> void Fields(Visitor& visit) {
        Modifier::Fields(visit);
        visit("extraShotsPerLevel", extraShotsPerLevel);
    }

    MultipleShotsModifier() = default;
    // The id is always the type name; the argument is accepted for authored definitions that give one.
    explicit MultipleShotsModifier(std::string_view /*modifierId*/) {}

    std::string_view ModifierId() const override { return "MultipleShotsModifier"; }

    void OnCreate(Projectile& projectile) override { projectile.repeating = Level() * extraShotsPerLevel; }
};

} // namespace floorbound
