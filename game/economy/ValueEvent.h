#pragma once

#include "engine/core/Event.h"
#include "game/numbers/BigValue.h"

namespace floorbound {

// A listener list with one large-value argument.
using ValueEvent = Event<BigValue>;

} // namespace floorbound
