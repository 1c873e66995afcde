/*
 * Connects navigation to content and scenes: one function registers the component and settings
 * types, the other looks up those settings and adds a world configured from them.
 */
#include "engine/navigation/RegisterNavigation.h"

#include "engine/content/ContentLibrary.h"
#include "engine/core/DevLog.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationFloor.h"
#include "engine/navigation/NavigationObstacle.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/scene/Scene.h"

namespace floorbound {

void RegisterNavigationTypes(ContentTypes& types) {
    types.RegisterComponent<NavMeshAgent>("NavMeshAgent");
    types.RegisterComponent<NavigationFloor>("NavigationFloor");
    types.RegisterComponent<NavigationObstacle>("NavigationObstacle");
    types.RegisterSettings<NavigationSettings>("NavigationSettings");
}

NavigationWorld& AddNavigationWorld(Scene& scene, const ContentLibrary& content) {
    // An existing world is returned as it is, without looking at the settings in `content`.
    if (NavigationWorld* existing = scene.GetSystem<NavigationWorld>()) {
        return *existing;
    }
    const SettingsEntry entry = content.FindSettingsEntry("navigation");
    const NavigationSettings* settings = content.FindSettings<NavigationSettings>("navigation");
    // A record without typed settings means the name is taken by another type. Having no record at
    // all is normal and falls back to the defaults silently.
    if (entry.record && !settings) {
        DevLog::LogError(
            "settings \"navigation\" are {0}, not NavigationSettings; the navigation defaults apply",
            entry.typeName);
    }
    return scene.AddSystem<NavigationWorld>(settings ? *settings : NavigationSettings{});
}

} // namespace floorbound
