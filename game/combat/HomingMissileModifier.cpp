/*
 * Releases a timed series of homing missiles from a fired shot when the modifier is available, and
 * otherwise counts the shot. Only the start point and damage are taken from the shot, since each
 * missile picks its own target after launch.
 */
#include "game/combat/HomingMissileModifier.h"

#include "engine/scene/SceneObject.h"
#include "game/combat/HomingMissile.h"
#include "game/combat/ProjectileController.h"

namespace floorbound {

void HomingMissileModifier::OnFire(Projectile& projectile, const NewProjectileCallback& /*newProjectile*/) {
    if (!isAvailable()) {
        shotsTaken += 1;
        return;
    }
    shotsTaken = 0;
    if (!missleTemplate || !weapon) {
        return;
    }
    // Level 3 with a delay of 0.5 releases three missiles about half a second apart.
    weapon->RoutineOwner().StartRoutine(ReleaseMissiles(weapon, missleTemplate, projectile.startPosition,
                                                        projectile.damage, Level(), delayBetweenMissiles));
}

Routine HomingMissileModifier::ReleaseMissiles(Ref<ProjectileController> weapon, TemplateRef missile,
                                               glm::vec3 start, int damage, int count, float delay) {
    for (int index = 0; index < count; ++index) {
        if (!weapon) {
            co_return;
        }
        SceneObject* created =
            weapon->CreateSpecialProjectile(missile, "missile", start, weapon->SpecialProjectileParent());
        // If creation fails or the object has no HomingMissile, that missile is skipped but its
        // delay still passes.
        if (HomingMissile* launched = created ? created->GetComponent<HomingMissile>() : nullptr) {
            launched->weapon = weapon;
            launched->Launch(damage);
        }
        co_await Seconds(delay);
    }
}

} // namespace floorbound
