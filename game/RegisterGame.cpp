#include "game/RegisterGame.h"

namespace floorbound {

void RegisterGameTypes(ContentTypes& /*types*/) {}

} // namespace floorbound
