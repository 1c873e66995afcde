#pragma once

#include "game/ui/WorldCriticalTextPopup.h"
#include "game/util/TemplatePool.h"

namespace floorbound {

// The pool of critical hit popups.
class WorldCriticalTextPool : public TemplatePool<WorldCriticalTextPopup> {};

} // namespace floorbound
