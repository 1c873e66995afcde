/*
 * Ties the analytics types and one operation to the names that content uses for them, so a changed
 * string here no longer matches content written with the old one.
 */
#include "game/analytics/RegisterAnalytics.h"

#include "engine/content/ComponentOperations.h"
#include "engine/content/ContentTypes.h"
#include "game/analytics/AmplitudeSettings.h"
#include "game/analytics/Analytics.h"
#include "game/analytics/AnalyticsSettings.h"
#include "game/analytics/AutoGA.h"
#include "game/analytics/CheckForGDPR.h"

namespace floorbound {

void RegisterAnalyticsTypes(ContentTypes& types) {
    types.RegisterComponent<Analytics>("Analytics");
    types.RegisterComponent<AutoGA>("AutoGA");
    types.RegisterComponent<CheckForGDPR>("CheckForGDPR");
    types.RegisterSettings<AmplitudeSettings>("AmplitudeSettings");
    types.RegisterSettings<AnalyticsSettings>("AnalyticsSettings");
    // Operations go through a free function instead of `types`, with the component type named
    // explicitly.
    RegisterOperation<CheckForGDPR>("ConsentToGDPR", &CheckForGDPR::ConsentToGDPR);
}

} // namespace floorbound
