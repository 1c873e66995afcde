#pragma once

#include "game/combat/ProjectileComponent.h"
#include "game/util/LaunchPool.h"

namespace floorbound {

// The pool of the weapon's projectile objects.
class ProjectilePool : public LaunchPool<ProjectileComponent> {};

} // namespace floorbound
