/*
 * Picks the point a shot leaves from and passes it with the target's position to FireProjectile,
 * which does the rest.
 */
#include "game/enemies/RangedEnemy.h"

#include "engine/scene/Transform.h"
#include "game/run/LevelCharacter.h"

namespace floorbound {

void RangedEnemy::Shoot() {
    if (!alive || !target) {
        return;
    }
    const glm::vec3 from = projectileSocket ? projectileSocket->GetTransform().Position() : Position();
    FireProjectile(from, target->Position());
}

} // namespace floorbound
