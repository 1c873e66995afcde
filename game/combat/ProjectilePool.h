#pragma once

#include "game/combat/ProjectileComponent.h"
#include "game/util/TemplatePool.h"

#include <glm/glm.hpp>

namespace floorbound {

// The pool of the weapon's projectile objects.
class ProjectilePool : public TemplatePool<ProjectileComponent> {
public:
    // The oldest queued element moved to `position`, or a new one built there; counted as handed out.
    // Still hidden and unrotated: the launch turns and shows it. Null when the template does not build.
    ProjectileComponent* ActivateAtPosition(glm::vec3 position);

    // Builds at the position asked for by ActivateAtPosition rather than at the spawn node.
    ProjectileComponent* InstantiateTemplate() override;

private:
    glm::vec3 creationPosition{0};
};

} // namespace floorbound
