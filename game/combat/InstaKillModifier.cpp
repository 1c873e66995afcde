/*
 * Puts the enemy's health to zero when the draw succeeds, before the hit's own damage; without a
 * weapon the kill still happens, only the effect is left out.
 */
#include "game/combat/InstaKillModifier.h"

#include "game/combat/ProjectileController.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/TreasureEnemy.h"

namespace floorbound {

void InstaKillModifier::OnHit(Enemy& enemy) {
    // Drawn on every hit, spared or not.
    if (!isAvailable() || enemy.isBoss() || dynamic_cast<TreasureEnemy*>(&enemy) != nullptr) {
        return;
    }
    enemy.SetHealth(0);
    if (weapon) {
        instakillEffects.DoPizzazz(weapon->particleController.Get(), enemy.GetTransform(), -1);
    }
}

} // namespace floorbound
