#pragma once

#include "game/combat/Modifier.h"

#include <string_view>

namespace floorbound {

// Shots pass through level × piercesPerLevel enemies, replacing the authored count.
class PiercingModifier : public Modifier {
public:
    int piercesPerLevel = 0;

    template <class Visitor> void Fields(Visitor& visit) {
        Modifier::Fields(visit);
        visit("piercesPerLevel", piercesPerLevel);
    }

    PiercingModifier() = default;
    // The id is always the type name; the argument is accepted for authored definitions that give one.
    explicit PiercingModifier(std::string_view /*modifierId*/) {}

    std::string_view ModifierId() const override { return "PiercingModifier"; }

    void OnCreate(Projectile& projectile) override { projectile.piercing = Level() * piercesPerLevel; }
};

} // namespace floorbound
