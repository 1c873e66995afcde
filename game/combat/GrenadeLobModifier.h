#pragma once

#include "engine/content/ContentReferences.h"
#include "engine/content/FieldRules.h"
#include "engine/scene/Routine.h"
#include "game/combat/ProcBasedModifier.h"

#include <glm/glm.hpp>

#include <string_view>

namespace floorbound {

// A fired shot may lob level-many grenades, one after another, from where it started onto its aim point.
class GrenadeLobModifier : public ProcBasedModifier {
public:
    // A template whose root carries a Grenade.
    TemplateRef grenadeTemplate;
    // Seconds.
    float delayBetweenGrenades = 0.5f;

    template <class Visitor> void Fields(Visitor& visit) {
        ProcBasedModifier::Fields(visit);
        visit("grenadeTemplate", grenadeTemplate);
        visit("delayBetweenGrenades", delayBetweenGrenades, AtLeast(0));
    }

    GrenadeLobModifier() = default;
    // The id is always the type name; the argument is accepted for authored definitions that give one.
    explicit GrenadeLobModifier(std::string_view /*modifierId*/) {}

    std::string_view ModifierId() const override { return "GrenadeLobModifier"; }

    void OnFire(Projectile& projectile, const NewProjectileCallback& newProjectile) override;

private:
    // Outlives the shot, the level and the run; the grenades belong to the level they were made in.
    static Routine ThrowGrenades(Ref<ProjectileController> weapon, TemplateRef grenade, glm::vec3 start,
                                 glm::vec3 at, int damage, int count, float delay);
};

} // namespace floorbound
