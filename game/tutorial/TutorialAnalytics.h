#pragma once

#include "engine/scene/Component.h"

namespace floorbound {

// Marks the tutorial's analytics object in the scene; it has no behaviour of its own.
class TutorialAnalytics : public Component {};

} // namespace floorbound
