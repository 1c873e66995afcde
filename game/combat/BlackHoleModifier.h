#pragma once

#include "engine/content/ContentReferences.h"
#include "game/combat/ProcBasedModifier.h"

#include <string_view>

namespace floorbound {

// A hit about to kill an enemy (by its plain damage) may open a black hole where the enemy stands.
// Never on a boss; nothing without a template.
class BlackHoleModifier : public ProcBasedModifier {
public:
    // A template whose root carries a BlackHole.
    TemplateRef blackHoleTemplate;

    template <class Visitor> void Fields(Visitor& visit) {
        ProcBasedModifier::Fields(visit);
        visit("blackHoleTemplate", blackHoleTemplate);
    }

    // The damage of the last shot made, as the modifiers before this one left it.
    int currentDamage = 0;

    BlackHoleModifier() = default;
    // The id is always the type name; the argument is accepted for authored definitions that give one.
    explicit BlackHoleModifier(std::string_view /*modifierId*/) {}

    std::string_view ModifierId() const override { return "BlackHoleModifier"; }

    void OnCreate(Projectile& projectile) override { currentDamage = projectile.damage; }
    void OnHit(Enemy& enemy) override;
};

} // namespace floorbound
