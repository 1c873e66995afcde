#pragma once

#include "game/combat/Modifier.h"

#include <string_view>

namespace floorbound {

// Raises the fire rate of every reload by PercentagePerLevel percent, whatever the level.
class ReloadModifier : public Modifier {
public:
    float PercentagePerLevel = 0;

    template <class Visitor> void Fields(Visitor& visit) {
        Modifier::Fields(visit);
        visit("PercentagePerLevel", PercentagePerLevel);
    }

    ReloadModifier() = default;
    // The id is always the type name; the argument is accepted for authored definitions that give one.
    explicit ReloadModifier(std::string_view /*modifierId*/) {}

    std::string_view ModifierId() const override { return "ReloadModifier"; }

    void OnReload(float& fireRate) override { fireRate *= 1 + PercentagePerLevel / 100; }
};

} // namespace floorbound
