#pragma once

#include "game/enemies/EnemyProjectile.h"
#include "game/util/TemplatePool.h"

#include <glm/glm.hpp>

namespace floorbound {

// The pool of the enemy projectiles of every shooter of the level; the level controller owns it and
// takes its projectiles back whenever a room is built.
class EnemyProjectilePool : public TemplatePool<EnemyProjectile> {
public:
    // The oldest queued projectile moved to `position`, or a new one built there; counted as handed out.
    // Still hidden: the shooter shows it. Null when the template does not build.
    EnemyProjectile* ActivateAtPosition(glm::vec3 position);

    // Builds at the position asked for by ActivateAtPosition rather than at the spawn node.
    EnemyProjectile* InstantiateTemplate() override;

    void Awake() override;

private:
    glm::vec3 creationPosition{0};
};

} // namespace floorbound
