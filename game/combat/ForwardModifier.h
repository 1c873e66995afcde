#pragma once

#include "game/combat/StackModifier.h"

#include <string_view>

namespace floorbound {

// The shot becomes level + 1 parallel projectiles flying at the target.
class ForwardModifier : public StackModifier {
public:
    template <class Visitor> void Fields(Visitor& visit) { StackModifier::Fields(visit); }

    ForwardModifier() = default;
    // The id is always the type name; the argument is accepted for authored definitions that give one.
    explicit ForwardModifier(std::string_view /*modifierId*/) {}

    std::string_view ModifierId() const override { return "ForwardModifier"; }

    void OnFire(Projectile& projectile, const NewProjectileCallback& newProjectile) override {
        StackProjectiles(projectile, newProjectile, 1);
    }
};

} // namespace floorbound
