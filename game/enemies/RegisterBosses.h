#pragma once

namespace floorbound {

class ContentTypes;

// The bosses and the operations the titan's animations call.
void RegisterBossTypes(ContentTypes& types);

} // namespace floorbound
