#pragma once

#include "game/combat/Modifier.h"

#include <string_view>

namespace floorbound {

// Shots jump on to level × ricochetsPerLevel further enemies within ricochetRange.
class RicochetModifier : public Modifier {
public:
    // Compared with the squared distance: 200 reaches about 14.1 units.
    int ricochetRange = 200;
    int ricochetsPerLevel = 1;

    template <class Visitor> void Fields(Visitor& visit) {
        Modifier::Fields(visit);
        visit("ricochetRange", ricochetRange);
        visit("ricochetsPerLevel", ricochetsPerLevel);
    }

    RicochetModifier() = default;
    // The id is always the type name; the argument is accepted for authored definitions that give one.
    explicit RicochetModifier(std::string_view /*modifierId*/) {}

    std::string_view ModifierId() const override { return "RicochetModifier"; }

    void OnCreate(Projectile& projectile) override {
        projectile.ricochet = Level() * ricochetsPerLevel;
        projectile.ricochetRange = static_cast<float>(ricochetRange);
    }
};

} // namespace floorbound
