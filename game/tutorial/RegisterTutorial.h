#pragma once

namespace floorbound {

class ContentTypes;

// The tutorial's component types and the operations content may call on them.
void RegisterTutorialTypes(ContentTypes& types);

} // namespace floorbound
