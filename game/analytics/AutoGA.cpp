/*
 * Sets designEventsWanted before asking for the client, then starts that client if it exists and
 * is not yet running; without an Analytics component nothing happens.
 */
#include "game/analytics/AutoGA.h"

#include "engine/scene/SceneObject.h"
#include "game/analytics/Analytics.h"

namespace floorbound {

void AutoGA::Awake() {
    Analytics* analytics = Object().GetComponent<Analytics>();
    if (!analytics) {
        return;
    }
    analytics->designEventsWanted = true;
    if (DesignEventServiceClient* client = analytics->DesignEvents(); client && !client->IsInitialized()) {
        client->Initialize();
    }
}

} // namespace floorbound
