#pragma once

#include "game/ui/WorldTextPopup.h"
#include "game/util/TemplatePool.h"

namespace floorbound {

// The pool of ordinary combat text popups.
class WorldTextPool : public TemplatePool<WorldTextPopup> {};

} // namespace floorbound
