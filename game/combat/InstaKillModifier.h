#pragma once

#include "game/combat/ProcBasedModifier.h"
#include "game/effects/PizzazzOnEvent.h"

#include <string_view>

namespace floorbound {

// A hit may take all of an enemy's health at once, so that the hit itself kills it. Bosses and treasure
// carriers are spared.
class InstaKillModifier : public ProcBasedModifier {
public:
    PizzazzOnEvent instakillEffects;

    template <class Visitor> void Fields(Visitor& visit) {
        ProcBasedModifier::Fields(visit);
        visit("instakillEffects", instakillEffects);
    }

    InstaKillModifier() = default;
    // The id is always the type name; the argument is accepted for authored definitions that give one.
    explicit InstaKillModifier(std::string_view /*modifierId*/) {}

    std::string_view ModifierId() const override { return "InstaKillModifier"; }

    void OnHit(Enemy& enemy) override;
};

} // namespace floorbound
