#pragma once

namespace floorbound {

class ContentTypes;

// The analytics' component and settings types, for content loading.
void RegisterAnalyticsTypes(ContentTypes& types);

} // namespace floorbound
