#pragma once

#include "engine/content/ContentReferences.h"
#include "engine/content/FieldRules.h"
#include "engine/scene/Routine.h"
#include "game/combat/ProcBasedModifier.h"

#include <glm/glm.hpp>

#include <string_view>

namespace floorbound {

// A fired shot may release level-many homing missiles from where it started, one after another.
class HomingMissileModifier : public ProcBasedModifier {
public:
    // A template whose root carries a HomingMissile.
    TemplateRef missleTemplate;
    // Seconds.
    float delayBetweenMissiles = 0.5f;

    template <class Visitor> void Fields(Visitor& visit) {
        ProcBasedModifier::Fields(visit);
        visit("missleTemplate", missleTemplate);
        visit("delayBetweenMissiles", delayBetweenMissiles, AtLeast(0));
    }

    HomingMissileModifier() = default;
    // The id is always the type name; the argument is accepted for authored definitions that give one.
    explicit HomingMissileModifier(std::string_view /*modifierId*/) {}

    std::string_view ModifierId() const override { return "HomingMissileModifier"; }

    void OnFire(Projectile& projectile, const NewProjectileCallback& newProjectile) override;

private:
    // Outlives the shot, the level and the run; the missiles belong to the level they were made in.
    static Routine ReleaseMissiles(Ref<ProjectileController> weapon, TemplateRef missile, glm::vec3 start,
                                   int damage, int count, float delay);
};

} // namespace floorbound
