#pragma once

namespace floorbound {

class ContentTypes;

// The ranged enemy kinds, their projectiles and grenades, the landing marker, and the operations their
// animations call.
void RegisterRangedEnemyTypes(ContentTypes& types);

} // namespace floorbound
