#include "game/combat/DeathBombModifier.h"

#include "game/combat/ExplosionDamage.h"
#include "game/combat/ProjectileController.h"
#include "game/combat/WholeDamage.h"
#include "game/enemies/Enemy.h"

namespace floorbound {

void DeathBombModifier::OnHit(Enemy& enemy) {
    // The chance is drawn only for hits on enemies that may blow up.
    if (enemy.isBoss() || !isAvailable() || enemy.health - currentDamage > 0) {
        return;
    }
    const glm::vec3 at = enemy.Position();
    if (weapon) {
        explosionEffects.DoPizzazz(weapon->particleController.Get(), enemy.GetTransform(), -1);
    }
    // The hit enemy is found too when its body is on the layer, and takes this before the shot's hit.
    DamageEnemiesWithin(enemy.GetScene(), at, explosionRadius, std::int32_t{1} << enemyBodyLayer,
                        FloorDamage(static_cast<double>(damageMultiplier) * currentDamage), &enemy.Object());
}

} // namespace floorbound
