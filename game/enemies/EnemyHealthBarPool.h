#pragma once

#include "game/enemies/EnemyHealthBar.h"
#include "game/util/TemplatePool.h"

namespace floorbound {

// The pool of enemy health bars.
class EnemyHealthBarPool : public TemplatePool<EnemyHealthBar> {};

} // namespace floorbound
