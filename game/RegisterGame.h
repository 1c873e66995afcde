#pragma once

namespace floorbound {

class ContentTypes;

// Registers every component and settings type of the game with the content loader.
void RegisterGameTypes(ContentTypes& types);

} // namespace floorbound
