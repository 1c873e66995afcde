/*
 * Answers a hit that should kill an enemy by creating a black hole at its position and opening it
 * with the stored shot damage.
 */
#include "game/combat/BlackHoleModifier.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/combat/BlackHole.h"
#include "game/combat/ProjectileController.h"
#include "game/enemies/Enemy.h"

namespace floorbound {

void BlackHoleModifier::OnHit(Enemy& enemy) {
    // Damage 30 against 30 health leaves 0 and passes; 31 health leaves 1 and returns.
    if (enemy.isBoss() || !isAvailable() || enemy.health - currentDamage > 0) {
        return;
    }
    if (!blackHoleTemplate || !weapon) {
        return;
    }
    Transform* parent = enemy.GetTransform().Parent();
    SceneObject* created = weapon->CreateSpecialProjectile(blackHoleTemplate, "blackHole", enemy.Position(),
                                                           parent ? &parent->Object() : nullptr);
    if (BlackHole* blackHole = created ? created->GetComponent<BlackHole>() : nullptr) {
        // Set before opening, because the routine begins by playing the appear effects through it.
        blackHole->weapon = weapon;
        blackHole->OpenBlackHole(currentDamage);
    }
}

} // namespace floorbound
