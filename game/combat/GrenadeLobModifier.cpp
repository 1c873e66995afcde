/*
 * Starts a timed series of grenades from a fired shot when the modifier is available, and
 * otherwise counts the shot. The routine runs on the weapon's routine owner with its own copies of
 * the shot's values, so it needs neither the projectile nor this modifier afterwards.
 */
#include "game/combat/GrenadeLobModifier.h"

#include "engine/scene/SceneObject.h"
#include "game/combat/Grenade.h"
#include "game/combat/ProjectileController.h"

namespace floorbound {

void GrenadeLobModifier::OnFire(Projectile& projectile, const NewProjectileCallback& /*newProjectile*/) {
    if (!isAvailable()) {
        shotsTaken += 1;
        return;
    }
    // Reset before the template and weapon checks, so a turn that can throw nothing is still
    // spent.
    shotsTaken = 0;
    if (!grenadeTemplate || !weapon) {
        return;
    }
    weapon->RoutineOwner().StartRoutine(ThrowGrenades(weapon, grenadeTemplate, projectile.startPosition,
                                                      projectile.targetPosition, projectile.damage, Level(),
                                                      delayBetweenGrenades));
}

Routine GrenadeLobModifier::ThrowGrenades(Ref<ProjectileController> weapon, TemplateRef grenade,
                                          glm::vec3 start, glm::vec3 at, int damage, int count, float delay) {
    for (int index = 0; index < count; ++index) {
        // Checked on each pass because the weapon can disappear during the wait.
        if (!weapon) {
            co_return;
        }
        SceneObject* created =
            weapon->CreateSpecialProjectile(grenade, "grenade", start, weapon->SpecialProjectileParent());
        if (Grenade* thrown = created ? created->GetComponent<Grenade>() : nullptr) {
            thrown->weapon = weapon;
            thrown->Launch(at, damage);
        }
        co_await Seconds(delay);
    }
}

} // namespace floorbound
